#include "app/MainForm.h"

#include <QCloseEvent>
#include <QKeyEvent>

MainForm::MainForm(const DesignArtSource& art)
    : PictureBox(nullptr), m_pic1(new PictureBox(this))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QString::fromLatin1(kCaption));
    setFocusPolicy(Qt::StrongFocus);
    m_pic1->setObjectName(QStringLiteral("Pic1"));
    // The table is an opaque box: the frame painted on the form never shows
    // through beside a table picture smaller than the box.
    m_pic1->setBackColor(Qt::black);

    CreateFrameControls(frame, *this, art);
    showFrameControls(false);
    CreateDesignControls(c, *this, *m_pic1, art);
    createWebPanels(nullptr);
    // The table always lies above the frame's controls.
    m_pic1->raise();
}

void MainForm::createWebPanels(const WebViewFactory& webViews)
{
    m_web1 = std::make_unique<WebPanel>(webViews ? webViews(m_pic1) : nullptr);
    m_web2 = std::make_unique<WebPanel>(webViews ? webViews(m_pic1) : nullptr);
    c.WebBrowser1 = m_web1.get();
    c.WebBrowser2 = m_web2.get();
}

MainForm::~MainForm()
{
    // The notice window is a separate top-level window of this form.
    delete c.XiaYu;
    c.XiaYu = nullptr;
}

void MainForm::applyGeometry(const WindowGeometry& g)
{
    const QRect window = g.windowPixels();
    setGeometry(window);
    setFixedSize(window.size());
    m_pic1->setGeometry(g.pic1Pixels());
}

void MainForm::setTablePicture(LazyPicture::Source picture, QSizeF area)
{
    m_pic1->setBoxPicture(std::move(picture), QColor(18, 70, 40), area);
}

void MainForm::showFrameControls(bool shown)
{
    m_frameShown = shown;
    frame.ImgClose[0]->setVisible(shown);
    frame.ImgMin[0]->setVisible(shown);
    frame.LbMove->setVisible(shown);
    frame.lcaption->setVisible(shown);
    if (!shown)
        frame.ImgIcon->setVisible(false);
}

void MainForm::changeEvent(QEvent* event)
{
    PictureBox::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        emit Form_Resize();
}

void MainForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit Form_Unload();
}

void MainForm::keyPressEvent(QKeyEvent* event)
{
    emit Form_KeyDown(event->key(), event->modifiers());
}

/*
 * Runs the chat history window: a list child whose key presses the window filters. addLine wraps a
 * line into the list and scrolls to its end. Text1_KeyDown watches for Alt and C to hide the
 * window.
 */
#include "social/chat/TalkWindow.h"

#include "common/GeneralHelpers.h"
#include "common/Texts.h"

#include <QKeyEvent>

namespace {
constexpr QRect kList {8, 16, 305, 158};
}

TalkWindow::TalkWindow(Background background)
    : ChatWindowFrame(QString::fromUtf8(texts::social::kTalkCaption), kSize, std::move(background))
{
    setObjectName(QStringLiteral("Talk"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("Text1"));
    m_list->setGeometry(kList);
    m_list->installEventFilter(this);
}

void TalkWindow::addLine(const QString& line, int columns)
{
    AddWrappedText(*m_list, line, columns);
    if (m_list->count() > 0)
        m_list->scrollToItem(m_list->item(m_list->count() - 1), QAbstractItemView::PositionAtTop);
}

void TalkWindow::Text1_KeyDown(int qtKey)
{
    // Alt, then C hides the window; Alt, X, C does not, because the X resets both flags.
    if (qtKey == Qt::Key_Alt)
        g_iAltCKeys[0] = 1;
    else if (qtKey == Qt::Key_C)
        g_iAltCKeys[1] = 1;
    else
        g_iAltCKeys = {0, 0};
    if (g_iAltCKeys[0] == 1 && g_iAltCKeys[1] == 1) {
        g_iAltCKeys = {0, 0};
        hide();
    }
}

bool TalkWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress)
        Text1_KeyDown(static_cast<QKeyEvent*>(event)->key());
    // Keys are never consumed, so the list still handles them.
    return false;
}

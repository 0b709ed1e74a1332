/*
 * Routes the main window's mouse events on its frame. Hover, press and release on the close and
 * minimise buttons change their pictures through FrameButtons. Clicks on those buttons become exit
 * and boss-key commands on the claims bar. A left press on the title strip hides three windows and
 * starts a system move. Moving over the table surface or over empty frame returns both buttons to
 * their normal picture.
 */
#include "app/FrameEvents.h"

#include "app/MainForm.h"

#include <QWindow>

namespace {
constexpr int kExitCommand = 8;
constexpr int kBossKeyCommand = 4;
}

FrameEvents::FrameEvents(MainForm& form, AppState& app, Claims& bar, NamedWindows& windows)
    : m_form(form), m_buttons(form.frame, app), m_bar(bar), m_windows(windows)
{
    QObject::connect(&form, &PictureBox::itemMouseMove, &form, [this](TableItem* item, QPointF) { onFormMouseMove(item); });
    // Item is null when the press lands on no item. The title strip is tested before the two
    // buttons.
    QObject::connect(&form, &PictureBox::itemMouseDown, &form, [this](TableItem* item, Qt::MouseButton button) {
        if (item == nullptr)
            return;
        if (item == m_form.frame.LbMove)
            LbMove_MouseDown(button);
        else if (m_buttons.isClose(*item) || m_buttons.isMin(*item))
            m_buttons.buttonMouseDown(*item);
    });
    QObject::connect(&form, &PictureBox::itemMouseUp, &form, [this](TableItem* item, Qt::MouseButton) {
        if (item != nullptr && (m_buttons.isClose(*item) || m_buttons.isMin(*item)))
            m_buttons.buttonMouseUp(*item);
    });
    QObject::connect(&form, &PictureBox::itemClicked, &form, [this](TableItem* item) {
        if (m_buttons.isClose(*item))
            ImgClose_Click();
        else if (m_buttons.isMin(*item))
            ImgMin_Click();
    });
    QObject::connect(&form.Pic1(), &PictureBox::itemMouseMove, &form, [this](TableItem*, QPointF) {
        m_buttons.surfaceMouseMove();
    });
}

void FrameEvents::onFormMouseMove(TableItem* item)
{
    // A button under the pointer takes its hover picture and the method returns here, so the
    // surface reset below cannot undo it.
    if (item != nullptr && (m_buttons.isClose(*item) || m_buttons.isMin(*item))) {
        m_buttons.buttonMouseMove(*item);
        return;
    }
    if (item == m_form.frame.LbMove)
        m_form.setCursor(Qt::ArrowCursor);
    if (item == nullptr || item == m_form.frame.LbMove)
        m_buttons.surfaceMouseMove();
}

void FrameEvents::ImgClose_Click()
{
    m_bar.AnNiu_Click(kExitCommand);
}

void FrameEvents::ImgMin_Click()
{
    m_bar.AnNiu_Click(kBossKeyCommand);
    // The boss-key command is sent before the window is minimised.
    m_form.showMinimized();
}

void FrameEvents::LbMove_MouseDown(Qt::MouseButton button)
{
    // Only a left press moves the window. The move itself is left to the window system.
    if (button != Qt::LeftButton)
        return;
    m_windows.Hide(QStringLiteral("Talk"));
    m_windows.Hide(QStringLiteral("huifu"));
    m_windows.Hide(QStringLiteral("VosSet"));
    m_form.setCursor(Qt::SizeAllCursor);
    // startSystemMove needs a native window. Without one, the windows are hidden but no move
    // happens.
    if (QWindow* window = m_form.windowHandle())
        window->startSystemMove();
}

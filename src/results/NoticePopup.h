#pragma once

#include "results/Notices.h"

#include <QPointer>
#include <QSize>
#include <QTimer>

class PictureBox;
class QWidget;
class TableItem;
struct TableControls;

// The kong and hu popup XiaYu on the table window: the headline Label1, the
// six lines lb_xiayu(0..5) the table layout made, the close picture Image1 and
// Timer1, which hides it five seconds after the last notice.
class NoticePopup {
public:
    static constexpr QSize kSize {272, 252};
    // Seconds the popup stays after the last notice.
    static constexpr int kShownSeconds = 5;

    NoticePopup(QWidget& mainWindow, TableControls& controls);

    // The notice's text into the popup; its lines are made visible and the
    // count of seconds starts again.
    void fill(const NoticeText& text);
    // On top, centred across the main window with its middle a fifth of its
    // height above the main window's middle; Timer1 running.
    void popUp();
    void hide();
    bool isVisible() const;

    // Timer1's one-second step, and the close picture.
    void Timer1_Timer();
    void Image1_Click();

    int seconds() const { return m_seconds; }
    bool timerRunning() const { return m_timer.isActive(); }
    TableItem* Label1() const { return m_label1; }

private:
    bool prepare();

    QPointer<QWidget> m_main;
    TableControls& m_c;
    QTimer m_timer;
    TableItem* m_label1 = nullptr;
    TableItem* m_image1 = nullptr;
    int m_seconds = 0;
};

#pragma once

#include <QObject>

class KeyHandler;
class MainForm;
class QKeyEvent;
class QMouseEvent;

// Hands each key to the handler of the control that received it: the chat
// box, a system-message line, the table or the main window itself. A key goes
// to one handler only; what a control leaves unused does not rise to the
// table or the window. Also turns a left click on the table's own surface
// into the table's click.
class KeyRouter final : public QObject {
public:
    KeyRouter(MainForm& form, KeyHandler& keys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void routeKey(QObject* watched, QKeyEvent* event);
    void trackTableClick(QMouseEvent* event);

    MainForm& m_form;
    KeyHandler& m_keys;
    bool m_pressedOnTable = false;
};

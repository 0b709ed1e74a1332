#include "app/KeyRouter.h"

#include "app/KeyCodes.h"
#include "app/KeyHandler.h"
#include "app/MainForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

KeyRouter::KeyRouter(MainForm& form, KeyHandler& keys) : m_form(form), m_keys(keys)
{
    TableControls& c = form.c;
    // The table and the message lines take the focus when clicked, so that
    // their own handlers can hear keys.
    form.Pic1().setFocusPolicy(Qt::ClickFocus);
    form.Pic1().installEventFilter(this);
    for (auto& line : c.Sysmsg) {
        line->setFocusPolicy(Qt::ClickFocus);
        line->installEventFilter(this);
    }
    c.Chat->installEventFilter(this);
    QObject::connect(&form, &MainForm::Form_KeyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
        std::int16_t code = VirtualKeyCode(key);
        m_keys.Form_KeyDown(code, ShiftMask(modifiers));
    });
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        routeKey(watched, static_cast<QKeyEvent*>(event));
        // The control has had its key; an accepted key does not rise to the
        // parents.
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (watched == &m_form.Pic1())
            trackTableClick(static_cast<QMouseEvent*>(event));
        return false;
    default:
        return false;
    }
}

void KeyRouter::routeKey(QObject* watched, QKeyEvent* event)
{
    std::int16_t code = VirtualKeyCode(event->key());
    const int shift = ShiftMask(event->modifiers());
    TableControls& c = m_form.c;
    PictureBox& table = m_form.Pic1();
    if (watched == c.Chat.widget()) {
        m_keys.Chat_KeyDown(code, shift);
    } else if (watched == c.Sysmsg[0].widget() || watched == c.Sysmsg[1].widget()) {
        m_keys.Sysmsg_KeyDown(watched == c.Sysmsg[0].widget() ? 0 : 1, code, shift);
    } else if (watched == &table) {
        // A key left unused by another child that holds the focus (a web
        // panel) is not the table's.
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || focus == &table || !table.isAncestorOf(focus))
            m_keys.Pic1_KeyDown(code, shift);
    }
    // The control's own use of the key: typing in the chat box, moving
    // through a list. Filters installed after this one have already run.
    watched->event(event);
}

void KeyRouter::trackTableClick(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    PictureBox& table = m_form.Pic1();
    const TableItem* item = table.itemAt(event->position());
    // Pictures and labels take their own clicks; disabled ones pass them on.
    const bool onSurface = item == nullptr || !item->isEnabled();
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressedOnTable = onSurface;
        return;
    }
    const bool clicked = m_pressedOnTable && table.rect().contains(event->position().toPoint());
    m_pressedOnTable = false;
    if (clicked)
        m_keys.Pic1_Click();
}

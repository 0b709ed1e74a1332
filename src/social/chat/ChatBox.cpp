/*
 * Drives the table's one-line chat box. An event filter tracks focus and hands each key to
 * Chat_KeyPress before the box edits its text; Chat_Change then finishes a whisper that Backspace
 * ended. Tou_Click puts a whisper prefix at the front of the box. sendTyped, SendButton and
 * SendPhrase each build a CMD_CHAT record with chatRecord, set value[1] to the whisper seat when
 * whispering, and pass the record and the display line to send. g_bCanChat and the single-shot
 * timer form the flood guard that only typed lines obey.
 */
#include "social/chat/ChatBox.h"

#include "common/Constants.h"
#include "common/Texts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {

// These are the codes Chat_KeyPress compares against; KeyAscii maps every other key to 0.
constexpr int kKeyEnter = 13;
constexpr int kKeyBackspace = 8;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

int KeyAscii(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyEnter;
    case Qt::Key_Backspace:
        return kKeyBackspace;
    default:
        return 0;
    }
}

void ScrollToEnd(QListWidget& list)
{
    // An empty list has no last item to scroll to.
    if (list.count() > 0)
        list.scrollToItem(list.item(list.count() - 1), QAbstractItemView::PositionAtTop);
}

}  // namespace

QString WhisperPrefix(const QString& targetNick)
{
    return text(texts::social::kWhisperTo) + targetNick + text(texts::social::kWhisperSays);
}

ChatBox::ChatBox(ChatBoxContext ctx) : m_ctx(std::move(ctx))
{
    // Single shot: TimerChat_Timer opens the guard again; sendTyped starts the timer once per
    // accepted Enter.
    m_timerChat.setSingleShot(true);
    m_timerChat.setInterval(kFloodGuardMs);
    QObject::connect(&m_timerChat, &QTimer::timeout, this, [this] { TimerChat_Timer(); });
    m_ctx.box.setMaxLength(kMaxTyped);
    m_ctx.box.installEventFilter(this);
    // setText inside Chat_Change fires this signal again; bPrefixBack is cleared before that call,
    // so the second run returns at once.
    QObject::connect(&m_ctx.box, &QLineEdit::textChanged, this, [this] { Chat_Change(); });
}

bool ChatBox::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any other watched object pass through untouched.
    if (watched != &m_ctx.box)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        g_bChatFocus = true;
        // Other filters on the box (the window's key handlers) deliver the
        // key to the box themselves; this one goes in front of them again, so
        // it still sees each key before the box edits its text.
        m_ctx.box.installEventFilter(this);
        break;
    case QEvent::FocusOut:
        g_bChatFocus = false;
        break;
    case QEvent::KeyPress:
        Chat_KeyPress(KeyAscii(*static_cast<QKeyEvent*>(event)));
        break;
    default:
        break;
    }
    // Nothing is consumed, so the box still gets every key and focus event after this filter.
    return false;
}

void ChatBox::Chat_KeyPress(int keyAscii)
{
    // Checked on every key, not only on Enter: the whole history is cleared once it holds 101
    // lines or more.
    if (m_ctx.history.count() > kHistoryLimit)
        m_ctx.history.clear();
    if (keyAscii == kKeyEnter)
        sendTyped();
    if (!g_sWhisperPrefix.isEmpty() && keyAscii == kKeyBackspace) {
        sChatBeforeBack = m_ctx.box.text();
        const QLineEdit& box = m_ctx.box;
        // With a selection its start counts. With a prefix of 8 characters, a caret at 8 or less
        // means this Backspace reaches into the prefix, so the text is saved before the edit.
        const int caret = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
        if (caret <= g_sWhisperPrefix.size())
            bPrefixBack = true;
    }
}

void ChatBox::Chat_Change()
{
    if (!bPrefixBack)
        return;
    bPrefixBack = false;
    // The pre-edit text is used, so the Backspace's own deletion is thrown away and the whole
    // prefix goes. A prefix "ABC" followed by "hi", with the caret at 3, leaves "hi".
    const QString kept = sChatBeforeBack.mid(g_sWhisperPrefix.size());
    g_sWhisperPrefix.clear();
    // An empty prefix and seat 0 together mean no whisper.
    g_iWhisperSeat = 0;
    m_ctx.box.setText(kept);
    m_ctx.box.setCursorPosition(static_cast<int>(kept.size()));
}

void ChatBox::SendButton()
{
    QLineEdit& box = m_ctx.box;
    const QString typed = box.text();
    // A line of blanks says nothing either.
    if (typed.trimmed().isEmpty() || typed.trimmed() == g_sWhisperPrefix)
        return;
    CmdRec rec = chatRecord();
    QString line;
    // Unlike Enter, the prefix is searched anywhere in the line.
    const qsizetype at = g_sWhisperPrefix.isEmpty() ? -1 : typed.indexOf(g_sWhisperPrefix);
    if (at >= 0) {
        // Typed in front of the prefix, the words stay whole: the prefix is
        // taken out where it stands.
        rec.value[1] = g_iWhisperSeat;
        // The display line drops the prefix's first character and cuts the prefix out of the typed
        // text, so "hi" followed by the prefix shows as nick + prefix.mid(1) + "hi".
        line = ownNick() + g_sWhisperPrefix.mid(1) + QString(typed).remove(at, g_sWhisperPrefix.size());
    } else {
        line = ownNick() + text(texts::social::kSaysWide) + typed;
    }
    g_sWhisperPrefix.clear();
    box.clear();
    send(rec, line);
}

void ChatBox::sendTyped()
{
    // In watch mode Enter does nothing and the box keeps its text.
    if (m_ctx.table.g_bWatchMode)
        return;
    QLineEdit& box = m_ctx.box;
    // While the guard is closed, a non-empty line is thrown away and replaced by a warning in the
    // history; an empty box stays quiet.
    if (!g_bCanChat) {
        if (!box.text().isEmpty()) {
            m_ctx.history.addItem(text(texts::social::kTooFast));
            box.clear();
            ScrollToEnd(m_ctx.history);
        }
        return;
    }
    // The guard closes before the blank checks, so even an Enter on blanks uses up the 800 ms.
    g_bCanChat = false;
    m_timerChat.start();
    const QString typed = box.text();
    box.clear();
    // A line of blanks, or the prefix alone, is not sent; the whisper stays.
    if (typed.trimmed().isEmpty() || typed.trimmed() == g_sWhisperPrefix)
        return;
    CmdRec rec = chatRecord();
    QString line;
    if (!g_sWhisperPrefix.isEmpty() && typed.startsWith(g_sWhisperPrefix)) {
        const QString said = typed.mid(g_sWhisperPrefix.size());
        // The prefix followed only by blanks sends nothing; the box is already cleared, and the
        // prefix and seat are kept.
        if (said.trimmed().isEmpty())
            return;
        rec.value[1] = g_iWhisperSeat;
        line = ownNick() + g_sWhisperPrefix.mid(1) + said;
    } else {
        line = ownNick() + text(texts::social::kSaysTyped) + typed;
    }
    g_sWhisperPrefix.clear();
    send(rec, line);
}

void ChatBox::SendPhrase(int kind, int number, const QString& phrase)
{
    CmdRec rec = chatRecord();
    // The phrase's kind replaces CHAT_TEXT in value[0]; its number goes in value[3].
    rec.value[0] = static_cast<std::int16_t>(kind);
    rec.value[3] = static_cast<std::int16_t>(number);
    QLineEdit& box = m_ctx.box;
    QString line;
    // A phrase is whispered only while the box still begins with the prefix.
    if (!g_sWhisperPrefix.isEmpty() && box.text().startsWith(g_sWhisperPrefix)) {
        rec.value[1] = g_iWhisperSeat;
        line = ownNick() + g_sWhisperPrefix.mid(1) + phrase;
    } else {
        const char* says = kind == CHAT_PHRASE1 ? texts::social::kSaysWide : texts::social::kSaysTyped;
        line = ownNick() + text(says) + phrase;
    }
    box.clear();
    g_sWhisperPrefix.clear();
    send(rec, line);
}

void ChatBox::send(const CmdRec& rec, const QString& line)
{
    // chatSend must hold the line before SendCommand runs, since that call takes it from there.
    m_ctx.chatSend = line;
    m_ctx.sender.SendCommand(rec);
}

void ChatBox::Tou_Click(int index)
{
    // Index 0 is the own seat and is never a whisper target.
    if (!m_ctx.connected() || index < 1 || index > 3)
        return;
    const auto at = static_cast<size_t>(index);
    const QString& nick = m_ctx.table.g_UserInfo[at].NickName;
    if (nick.isEmpty())
        return;
    const QString prefix = WhisperPrefix(nick);
    g_iWhisperSeat = m_ctx.table.custom[at].Seat;
    QString kept = m_ctx.box.text();
    // A second click strips the old prefix first, so prefixes do not pile up and the typed words
    // stay.
    if (!g_sWhisperPrefix.isEmpty() && kept.startsWith(g_sWhisperPrefix))
        kept = kept.mid(g_sWhisperPrefix.size());
    g_sWhisperPrefix = prefix;
    m_ctx.box.setText(prefix + kept);
    m_ctx.box.setCursorPosition(static_cast<int>(m_ctx.box.text().size()));
    m_ctx.box.setFocus();
}

void ChatBox::TimerChat_Timer()
{
    m_timerChat.stop();
    g_bCanChat = true;
}

CmdRec ChatBox::chatRecord() const
{
    CmdRec rec;
    rec.Cmd = CMD_CHAT;
    // The sender is the own seat, custom[0].
    rec.Seat = m_ctx.table.custom[0].Seat;
    rec.value[0] = CHAT_TEXT;
    return rec;
}

QString ChatBox::ownNick() const
{
    return m_ctx.table.g_UserInfo[0].NickName;
}

#pragma once

#include "common/CommandSender.h"
#include "common/TableState.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

class QLineEdit;
class QListWidget;

// What the chat box acts on: the table it reads, the pending chat line it
// writes (SendCommand takes it), the box itself and the history list.
struct ChatBoxContext {
    const TableState& table;
    QString& chatSend;
    CommandSender& sender;
    QLineEdit& box;
    QListWidget& history;
    // The game server has accepted the login.
    std::function<bool()> connected;
};

// The one-line chat box of the table: Enter sends its line under the flood
// guard (one line per 800 ms, none in watch mode), the bar's send button
// sends it at once; a portrait click starts a whisper with its prefix at the
// front of the box, a Backspace into that prefix ends the whisper, and a
// quick phrase goes out in the same whisper state.
class ChatBox final : public QObject {
public:
    // Flood guard: the least time between two typed lines.
    static constexpr int kFloodGuardMs = 800;
    // The history is emptied once it holds more lines than this.
    static constexpr int kHistoryLimit = 100;
    // The most characters the box takes.
    static constexpr int kMaxTyped = 100;

    explicit ChatBox(ChatBoxContext ctx);

    // Every key the box receives, before the box edits its text: 13 Enter,
    // 8 Backspace, anything else another key.
    void Chat_KeyPress(int keyAscii);
    // The box's text changed.
    void Chat_Change();
    // A portrait clicked (screen position 1..3): whisper to that player.
    void Tou_Click(int index);
    // The button bar's send button: like Enter, but neither held by the
    // flood guard nor refused in watch mode, and it leaves the history
    // alone. An empty line, or the prefix alone, stays in the box unsent;
    // the prefix counts wherever it stands in the line.
    void SendButton();
    // A quick phrase double-clicked: kind CHAT_PHRASE1 or CHAT_PHRASE2, its
    // 1-based number and text. Not held by the flood guard, sent in watch
    // mode too.
    void SendPhrase(int kind, int number, const QString& phrase);
    // The flood guard's time is up.
    void TimerChat_Timer();

    bool canChat() const { return g_bCanChat; }
    bool floodGuardRunning() const { return m_timerChat.isActive(); }
    const QString& whisperPrefix() const { return g_sWhisperPrefix; }
    std::uint8_t whisperSeat() const { return g_iWhisperSeat; }
    bool chatFocus() const { return g_bChatFocus; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sendTyped();
    void send(const CmdRec& rec, const QString& line);
    CmdRec chatRecord() const;
    QString ownNick() const;

    ChatBoxContext m_ctx;
    QTimer m_timerChat;
    QString g_sWhisperPrefix;
    std::uint8_t g_iWhisperSeat = 0;
    bool g_bCanChat = true;
    bool g_bChatFocus = false;
    // The Backspace that reached into the prefix, and the text before it.
    QString sChatBeforeBack;
    bool bPrefixBack = false;
};

// The whisper prefix for a target's nickname: "你对" + nickname + "说 ：".
QString WhisperPrefix(const QString& targetNick);

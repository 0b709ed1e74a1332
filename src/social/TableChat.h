#pragma once

#include "common/CommandSender.h"
#include "common/PictureResources.h"
#include "common/TableState.h"
#include "social/Chat.h"
#include "social/chat/ChatBox.h"
#include "social/chat/PhraseFile.h"
#include "social/chat/PhraseWindow.h"
#include "social/chat/SpeechBubble.h"
#include "social/chat/TalkWindow.h"
#include "ui/NamedWindows.h"
#include "ui/TableControls.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

// What the table chat acts on; the table window exists before the chat.
struct ChatBinding {
    const TableState& table;
    // The pending chat line, which SendCommand takes.
    QString& chatSend;
    CommandSender& sender;
    QWidget& mainWindow;
    TableControls& controls;
    PictureSource& pictures;
    DesignArtSource art;
    // chat.ini lives here.
    QString programDir;
    // The game server has accepted the login.
    std::function<bool()> connected;
};

// The table chat: the chat box and its whispers, the history window Talk,
// the quick phrases and their window huifu, and the speech bubbles. It also
// answers for its windows by name (Talk, huifu, frmSpeakBox).
class TableChat final : public QObject, public Chat, public NamedWindows {
public:
    explicit TableChat(ChatBinding binding);
    ~TableChat() override;
    TableChat(const TableChat&) = delete;
    TableChat& operator=(const TableChat&) = delete;

    // Chat.
    QString QuickPhrase(int list, int index) const override;
    QString FiltWords(const QString& text) const override;
    void AddChatHistory(const QString& line, int columns) override;
    void ClearChatHistory() override;
    void ShowSpeechBubble(int position, const QString& phrase, int peakAlpha, int fadeInStep, int fadeOutStep,
        int holdTicks) override;
    void HideSpeechBubbles() override;
    void StopSpeechBubbles() override;
    void UnloadSpeechBubbles() override;
    void SendChatLine() override;
    void ToggleChatHistory() override;

    // NamedWindows; names other than the chat's are ignored.
    void Unload(const QString& name) override;
    void Hide(const QString& name) override;
    bool IsVisible(const QString& name) const override;
    QSize SizeOf(const QString& name) const override;
    void ShowTopmostAt(const QString& name, QPoint topLeft) override;

    // A cleared table (each new hand, a table restore) closes the history
    // window Talk and the phrase window huifu.
    void HideChatWindows();

    // The table's own chat controls.
    void Lbchat_Click();
    void imgword_Click(int list);
    void imgword_MouseMove(int list);
    void imgLocation_MouseMove();

    // For the tests and the demo: the parts (a bubble is nullptr until its
    // position has shown one).
    ChatBox* box() const { return m_box.get(); }
    TalkWindow* talk() const { return m_talk.get(); }
    PhraseWindow* phraseWindow() const { return m_phrases.get(); }
    SpeechBubble* bubble(int position) const;
    const PhraseLists& phrases() const { return m_lists; }

private:
    ChatWindowFrame* byName(const QString& name) const;
    QPoint besideTable() const;
    void phraseChosen(int list, int row);
    void itemClicked(TableItem* item);
    void itemMoved(TableItem* item);
    SpeechBubble::Place bubblePlace() const;
    SpeechBubble& InitSpeakBox(int position);

    ChatBinding m_bind;
    PhraseLists m_lists;
    std::unique_ptr<TalkWindow> m_talk;
    std::unique_ptr<PhraseWindow> m_phrases;
    std::unique_ptr<ChatBox> m_box;
    std::array<std::unique_ptr<SpeechBubble>, 4> m_bubbles {};
    bool g_bWord1Hover = false;
    bool g_bWord2Hover = false;
};

#pragma once

#include <QString>

// Table chat, the word filter, quick phrases, the chat history window and
// the speech bubbles.
class Chat {
public:
    virtual ~Chat() = default;

    // Entry `index` (0-based) of quick-phrase list 1 or 2; empty outside the list.
    virtual QString QuickPhrase(int list, int index) const = 0;
    virtual QString FiltWords(const QString& text) const = 0;
    // AddWrappedText(Talk.Text1, line, columns), scrolled to the end.
    virtual void AddChatHistory(const QString& line, int columns) = 0;
    // Talk.Text1 and the chat box emptied (the table reset).
    virtual void ClearChatHistory() = 0;

    // Speech bubbles over a seat.
    virtual void ShowSpeechBubble(int position, const QString& phrase, int peakAlpha, int fadeInStep,
        int fadeOutStep, int holdTicks) = 0;
    virtual void HideSpeechBubbles() = 0;
    // Fade timer off, alpha 0, hidden, topmost.
    virtual void StopSpeechBubbles() = 0;
    virtual void UnloadSpeechBubbles() = 0;

    // The button bar's chat buttons.
    // The send button: the chat box's line goes out as Enter sends it.
    virtual void SendChatLine() = 0;
    // The chat button: the history window Talk shown beside the table, or
    // hidden when it is shown.
    virtual void ToggleChatHistory() = 0;
};

#pragma once

#include "social/chat/ChatWindowFrame.h"

#include <QListWidget>

#include <array>
#include <cstdint>

// The chat history window Talk: one history line per entry of its list
// Text1. Alt and C pressed one after the other in the list, in either order
// and with no other key between, close it.
class TalkWindow final : public ChatWindowFrame {
public:
    static constexpr QSize kSize {320, 180};

    explicit TalkWindow(Background background);

    QListWidget& Text1() { return *m_list; }
    // Adds wrapped lines of at most `columns` display columns and scrolls to the end.
    void addLine(const QString& line, int columns);
    void Text1_KeyDown(int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* m_list = nullptr;
    // Alt seen, C seen.
    std::array<std::int16_t, 2> g_iAltCKeys {};
};

#pragma once

#include "social/chat/ChatWindowFrame.h"
#include "social/chat/PhraseFile.h"

#include <QListWidget>

#include <functional>

// The quick-phrase window huifu: the two lists at the same place, one of
// them visible; a double-click on a phrase hands over its list (1 or 2) and
// its 0-based row.
class PhraseWindow final : public ChatWindowFrame {
public:
    static constexpr QSize kSize {319, 180};
    using Chosen = std::function<void(int list, int row)>;

    PhraseWindow(Background background, const PhraseLists& phrases, Chosen chosen);

    QListWidget& list(int which) { return which == 1 ? *m_lists[0] : *m_lists[1]; }
    // The list shown while the window is shown: 1 or 2.
    int visibleList() const;
    void showList(int which);

private:
    std::array<QListWidget*, 2> m_lists {};
};

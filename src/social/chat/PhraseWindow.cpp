/*
 * Builds the quick-phrase window: two lists on the same rectangle over the chat frame, with only
 * one of them visible at a time. A double-click reports its list number and row through the chosen
 * callback; showList switches between the lists.
 */
#include "social/chat/PhraseWindow.h"

#include "common/Texts.h"
#include "ui/TableControls.h"

namespace {
constexpr QRect kList {8, 16, 305, 156};
const QColor kListBack {192, 255, 255};
constexpr double kListFont = 14.25;
}  // namespace

PhraseWindow::PhraseWindow(Background background, const PhraseLists& phrases, Chosen chosen)
    : ChatWindowFrame(QStringLiteral("huifu"), kSize, std::move(background))
{
    setObjectName(QStringLiteral("huifu"));
    for (int k = 0; k < 2; ++k) {
        auto* list = new QListWidget(this);
        list->setObjectName(k == 0 ? QStringLiteral("List1") : QStringLiteral("List2"));
        list->setGeometry(kList);
        list->setFont(SongFont(kListFont));
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, kListBack);
        list->setPalette(palette);
        // List items are plain text; phrases never render as markup.
        list->addItems(phrases.lists[static_cast<size_t>(k)]);
        list->setVisible(k == 0);
        // The lambda captures the list and k by value. A null item, or an empty callback, is
        // ignored.
        QObject::connect(list, &QListWidget::itemDoubleClicked, this, [list, k, chosen](QListWidgetItem* item) {
            if (item != nullptr && chosen)
                chosen(k + 1, list->row(item));
        });
        m_lists[static_cast<size_t>(k)] = list;
    }
    // Tooltips may show rich text, so the tip is escaped and shows as written.
    m_lists[1]->setToolTip(QString::fromUtf8(texts::social::kPhraseTip).toHtmlEscaped());
}

int PhraseWindow::visibleList() const
{
    // isVisibleTo(this) judges the list against the window, so the answer holds while the window
    // is hidden.
    return m_lists[1]->isVisibleTo(this) ? 2 : 1;
}

void PhraseWindow::showList(int which)
{
    // Any value other than 1 or 2 hides both lists.
    m_lists[0]->setVisible(which == 1);
    m_lists[1]->setVisible(which == 2);
}

/*
 * Builds and drives the table chat: it reads the quick-phrase lists from chat.ini in the program
 * folder, creates the history window Talk, the phrase window and the chat box, and routes clicks
 * and pointer moves on the table picture to the chat controls. Clicking the chat label or a phrase
 * button hides the other of the two windows before showing its own. Speech bubbles are made per
 * position on their first showing and kept until unloaded. The named-window calls map Talk and
 * huifu to the two windows, and frmSpeakBox to the bubbles for unloading.
 */
#include "social/TableChat.h"

#include "common/Constants.h"
#include "social/chat/WordFilter.h"
#include "ui/DesignArtNames.h"
#include "ui/PictureBox.h"

#include <QDir>

namespace {

const char* const kPhraseFile = "chat.ini";

// The phrase buttons' pictures: normal and under the pointer, per list.
constexpr int kPhraseButton[2] = {500, 502};
// Indexed by list - 1, so list 1 takes the first picture and list 2 the second.
constexpr int kPhraseButtonHover[2] = {501, 503};

// The names the named-window calls answer to; byName gives nullptr for any other.
const QString kTalk = QStringLiteral("Talk");
const QString kHuifu = QStringLiteral("huifu");
const QString kSpeakBox = QStringLiteral("frmSpeakBox");

}  // namespace

TableChat::~TableChat() = default;

TableChat::TableChat(ChatBinding binding) : m_bind(std::move(binding))
{
    const ChatBinding& b = m_bind;
    m_lists = ReadPhraseFile(QDir(b.programDir).filePath(QLatin1String(kPhraseFile)));
    // Without an art source a window gets an empty Background; otherwise the returned function
    // calls art(name) each time it runs, not once here.
    const auto background = [art = b.art](const designart::Art& picture) -> ChatWindowFrame::Background {
        if (!art)
            return {};
        return [art, name = QLatin1String(picture.name)] { return art(name); };
    };
    m_talk = std::make_unique<TalkWindow>(background(designart::kTalkBack));
    // The lists are read before this window is built because it is handed m_lists.
    m_phrases = std::make_unique<PhraseWindow>(background(designart::kPhraseBack), m_lists,
        [this](int list, int row) { phraseChosen(list, row); });
    // The chat box is handed Talk's Text1, so m_talk has to exist first.
    m_box = std::make_unique<ChatBox>(
        ChatBoxContext {b.table, b.chatSend, b.sender, *b.controls.Chat.widget(), m_talk->Text1(), b.connected});
    // Without a table picture no item signals are connected; the chat controls are then reached
    // only through the public click methods.
    if (PictureBox* table = b.controls.Pic1) {
        QObject::connect(table, &PictureBox::itemClicked, this, [this](TableItem* item) { itemClicked(item); });
        QObject::connect(table, &PictureBox::itemMouseMove, this,
            [this](TableItem* item, QPointF) { itemMoved(item); });
    }
}

void TableChat::itemClicked(TableItem* item)
{
    if (item == nullptr)
        return;
    const TableControls& c = m_bind.controls;
    // Items Tou[1]..Tou[3] are matched, and the matching index goes to the chat box.
    for (int k = 1; k <= 3; ++k) {
        if (item == c.Tou[static_cast<size_t>(k)])
            m_box->Tou_Click(k);
    }
    if (item == c.Lbchat)
        Lbchat_Click();
    else if (item == c.imgword1)
        imgword_Click(1);
    else if (item == c.imgword2)
        imgword_Click(2);
}

void TableChat::itemMoved(TableItem* item)
{
    const TableControls& c = m_bind.controls;
    if (item == nullptr)
        return;
    if (item == c.imgword1)
        imgword_MouseMove(1);
    else if (item == c.imgword2)
        imgword_MouseMove(2);
    else if (item == c.imgLocation)
        imgLocation_MouseMove();
}

QString TableChat::QuickPhrase(int list, int index) const
{
    return m_lists.phrase(list, index);
}

QString TableChat::FiltWords(const QString& text) const
{
    return ::FiltWords(text);
}

void TableChat::AddChatHistory(const QString& line, int columns)
{
    m_talk->addLine(line, columns);
}

void TableChat::ClearChatHistory()
{
    // Both the history text and the chat box's line are emptied.
    m_talk->Text1().clear();
    m_bind.controls.Chat->clear();
}

QPoint TableChat::besideTable() const
{
    const ChatBinding& b = m_bind;
    const QRect table = b.controls.Pic1 != nullptr ? b.controls.Pic1->geometry() : QRect();
    // Talk is placed with the vertical scale g_fScaleY, while imgword_Click places the phrase
    // window with g_fScaleX.
    return ChatWindowPlace(b.mainWindow.geometry(), table, b.table.g_fScaleY);
}

void TableChat::HideChatWindows()
{
    m_talk->hide();
    m_phrases->hide();
}

void TableChat::Lbchat_Click()
{
    // A second click closes Talk; otherwise the phrase window is closed first, so only one window
    // stands beside the table.
    if (m_talk->isVisible()) {
        m_talk->hide();
        return;
    }
    m_phrases->hide();
    m_talk->showAt(besideTable());
}

void TableChat::ToggleChatHistory()
{
    // Unlike Lbchat_Click, this leaves the phrase window as it is.
    if (m_talk->isVisible())
        m_talk->hide();
    else
        m_talk->showAt(besideTable());
}

void TableChat::SendChatLine()
{
    m_box->SendButton();
}

void TableChat::imgword_Click(int list)
{
    m_talk->hide();
    // With the window open, another list switches to it and the same list closes it: list 1 shown,
    // click 2 shows list 2, then click 2 again hides it.
    if (m_phrases->isVisible()) {
        if (m_phrases->visibleList() != list)
            m_phrases->showList(list);
        else
            m_phrases->hide();
        return;
    }
    // Only list 2 sets the window topmost; list 1 leaves the flag as it was last set.
    if (list == 2)
        m_phrases->setTopMost(true);
    // The phrase window stands where the history does, placed by the
    // horizontal scale.
    const ChatBinding& b = m_bind;
    const QRect table = b.controls.Pic1 != nullptr ? b.controls.Pic1->geometry() : QRect();
    m_phrases->showList(list);
    m_phrases->showAt(ChatWindowPlace(b.mainWindow.geometry(), table, b.table.g_fScaleX));
}

void TableChat::imgword_MouseMove(int list)
{
    // The flag keeps each pointer move from reloading the hover picture; only
    // imgLocation_MouseMove clears it.
    bool& hover = list == 1 ? g_bWord1Hover : g_bWord2Hover;
    TableItem* button = list == 1 ? m_bind.controls.imgword1 : m_bind.controls.imgword2;
    if (hover || button == nullptr)
        return;
    m_bind.pictures.LoadResPicture(kPhraseButtonHover[list - 1], QStringLiteral("GIF"), *button);
    hover = true;
}

void TableChat::imgLocation_MouseMove()
{
    const TableControls& c = m_bind.controls;
    // A move over imgLocation puts each button still marked as hovered back to its normal picture.
    if (g_bWord1Hover && c.imgword1 != nullptr) {
        g_bWord1Hover = false;
        m_bind.pictures.LoadResPicture(kPhraseButton[0], QStringLiteral("GIF"), *c.imgword1);
    }
    if (g_bWord2Hover && c.imgword2 != nullptr) {
        g_bWord2Hover = false;
        m_bind.pictures.LoadResPicture(kPhraseButton[1], QStringLiteral("GIF"), *c.imgword2);
    }
}

void TableChat::phraseChosen(int list, int row)
{
    const QString phrase = m_lists.phrase(list, row);
    // A row outside the chosen list sends nothing and leaves the window open.
    if (row < 0 || row >= m_lists.lists[static_cast<size_t>(list - 1)].size())
        return;
    // Rows go out 1-based: row 0 is sent as 1.
    m_box->SendPhrase(list == 1 ? CHAT_PHRASE1 : CHAT_PHRASE2, row + 1, phrase);
    m_phrases->hide();
    m_bind.controls.Chat->setFocus();
}

SpeechBubble::Place TableChat::bubblePlace() const
{
    const ChatBinding& b = m_bind;
    // Recomputed on each showing, so the bubble follows a moved or rescaled main window.
    return {b.mainWindow.geometry().topLeft(), b.table.g_fScaleX, b.table.g_fScaleY};
}

SpeechBubble* TableChat::bubble(int position) const
{
    // Positions outside 0..3 give nullptr instead of indexing the array.
    if (position < 0 || position > 3)
        return nullptr;
    return m_bubbles[static_cast<size_t>(position)].get();
}

SpeechBubble& TableChat::InitSpeakBox(int position)
{
    // No range check here; ShowSpeechBubble checks the position before calling.
    auto& slot = m_bubbles[static_cast<size_t>(position)];
    if (!slot) {
        const ChatBinding& b = m_bind;
        // Each position takes its own picture; without an art source the bubble gets an empty
        // QPixmap.
        const QPixmap picture = b.art ? b.art(QLatin1String(designart::kSpeakBoxes[position].name)) : QPixmap();
        slot = std::make_unique<SpeechBubble>(position, picture, bubblePlace());
    }
    return *slot;
}

void TableChat::ShowSpeechBubble(int position, const QString& phrase, int peakAlpha, int fadeInStep,
    int fadeOutStep, int holdTicks)
{
    if (position < 0 || position > 3)
        return;
    SpeechBubble& speak = InitSpeakBox(position);
    // Keyboard focus goes to the chat box while the bubble shows.
    m_bind.controls.Chat->setFocus();
    speak.showMe(position, phrase, peakAlpha, fadeInStep, fadeOutStep, holdTicks, bubblePlace());
    speak.show();
}

void TableChat::HideSpeechBubbles()
{
    for (auto& speak : m_bubbles) {
        if (speak)
            speak->hide();
    }
}

void TableChat::StopSpeechBubbles()
{
    for (auto& speak : m_bubbles) {
        if (!speak)
            continue;
        speak->stopFade();
        speak->hide();
        // A stopped bubble is set to stay on top for its next showing.
        speak->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
}

void TableChat::UnloadSpeechBubbles()
{
    // The bubbles are destroyed; the next ShowSpeechBubble creates that position's bubble anew.
    for (auto& speak : m_bubbles)
        speak.reset();
}

ChatWindowFrame* TableChat::byName(const QString& name) const
{
    if (name == kTalk)
        return m_talk.get();
    if (name == kHuifu)
        return m_phrases.get();
    return nullptr;
}

void TableChat::Unload(const QString& name)
{
    // frmSpeakBox destroys the bubbles, while Talk and huifu are only hidden.
    if (name == kSpeakBox) {
        UnloadSpeechBubbles();
        return;
    }
    if (ChatWindowFrame* window = byName(name))
        window->hide();
}

void TableChat::Hide(const QString& name)
{
    if (ChatWindowFrame* window = byName(name))
        window->hide();
}

bool TableChat::IsVisible(const QString& name) const
{
    const ChatWindowFrame* window = byName(name);
    return window != nullptr && window->isVisible();
}

QSize TableChat::SizeOf(const QString& name) const
{
    const ChatWindowFrame* window = byName(name);
    // An unknown name gives an invalid QSize.
    return window != nullptr ? window->size() : QSize();
}

void TableChat::ShowTopmostAt(const QString& name, QPoint topLeft)
{
    ChatWindowFrame* window = byName(name);
    if (window == nullptr)
        return;
    // The window is set topmost before it is shown at the given point.
    window->setTopMost(true);
    window->showAt(topLeft);
}

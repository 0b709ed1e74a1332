/*
 * Builds the score board dialog: four portrait pictures and name labels, a pair of close pictures,
 * and eight QListWidgets at fixed rectangles on a kSize board. Every per-column accessor masks the
 * position with & 3, so any int selects a column from 0 to 3. The list accessors ignore an index
 * outside 0..7, and reads return empty, null or kBlack. Name and list colours are kept as stored
 * ints next to the colours shown. Selection and scroll signals from each list run followList,
 * which copies that list's state onto others.
 */
#include "results/ScoreBoard.h"

#include "common/PictureResources.h"
#include "common/Texts.h"
#include "results/BoardColour.h"
#include "results/BoardLists.h"
#include "ui/TableControls.h"

#include <QListWidget>
#include <QScrollBar>
#include <QWindow>

namespace {

constexpr const char* kGif = "GIF";
// The board is slightly translucent over the table.
constexpr double kOpacity = 240.0 / 255.0;
constexpr double kNamePoints = 10.5;
constexpr double kUpperPoints = 9;
constexpr double kLowerPoints = 10.5;

constexpr std::array<QPointF, 4> kNameAt {{{66, 38}, {224, 36}, {388, 36}, {552, 36}}};
constexpr std::array<QPointF, 4> kFaceAt {{{16, 26}, {174, 26}, {338, 26}, {502, 26}}};
constexpr QSizeF kFaceSize {45, 41};
constexpr QSizeF kNameSize {96, 16};
// The first four rectangles are the upper lists, the last four the lower ones. Code below uses `i
// < kColumns` to tell the two apart.
constexpr std::array<QRect, ScoreBoard::kLists> kListAt {{
    {8, 72, 145, 326}, {160, 72, 157, 326}, {324, 72, 157, 326}, {488, 72, 157, 326},
    {4, 410, 153, 58}, {160, 408, 157, 58}, {320, 408, 161, 58}, {486, 410, 155, 58},
}};
constexpr std::array<QRectF, 2> kCloseAt {{{594, 6, 21, 17}, {614, 6, 21, 17}}};
const QColor kBackground(0x2a, 0x4a, 0x3a);

bool validList(int list)
{
    return list >= 0 && list < ScoreBoard::kLists;
}

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

QString styleFor(std::int32_t fore)
{
    // The background is always kListBack; only the text colour varies.
    return QStringLiteral("QListWidget { background: %1; color: %2; }")
        .arg(boardcolour::ToQColor(boardcolour::kListBack).name(), boardcolour::ToQColor(fore).name());
}

}  // namespace

ScoreBoard::ScoreBoard(QWidget* owner, PictureSource& pictures, const std::array<int, kFaces>& g_sResFace)
    : PictureDialog(owner, QStringLiteral("Score"), QString::fromUtf8(texts::results::kScoreCaption), kSize, kBackground)
    , m_pictures(pictures)
    , m_faces(g_sResFace)
{
    setWindowOpacity(kOpacity);
    // -1 marks a column with no portrait shown and no tag set.
    m_portrait.fill(-1);
    m_portraitTag.fill(-1);
    for (int p = 0; p < kColumns; ++p) {
        Tou[at(p)] = &addItem(QStringLiteral("Tou(%1)").arg(p), TableItem::Kind::StretchedPicture);
        Tou[at(p)]->setRect(QRectF(kFaceAt[at(p)], kFaceSize));
        ID[at(p)] = &addLabel(QStringLiteral("ID(%1)").arg(p), QRectF(kNameAt[at(p)], kNameSize), SongFont(kNamePoints, true),
            boardcolour::ToQColor(boardcolour::kNameYellow), QStringLiteral("玩家%1").arg(p));
        m_nameColour[at(p)] = boardcolour::kNameYellow;
    }
    Image1 = addClosePair(kCloseAt, SongFont(kNamePoints, true));
    for (int i = 0; i < kLists; ++i) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("State(%1)").arg(i));
        list->setGeometry(kListAt[at(i)]);
        // The upper lists use 9 points, the lower ones 10.5.
        list->setFont(SongFont(i < kColumns ? kUpperPoints : kLowerPoints, true));
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A line wider than its list is clipped, not shortened with "…".
        list->setTextElideMode(Qt::ElideNone);
        m_lists[at(i)] = list;
        // The starting colour goes through setListColour, so m_listColour and the style sheet
        // agree from the start.
        setListColour(i, i < kColumns ? boardcolour::kWindowText : boardcolour::kRed);
        // A selection the player makes moves the others; the current row a
        // list takes with the focus selects nothing and moves nothing.
        QObject::connect(list, &QListWidget::itemSelectionChanged, this, [this, i] { followList(i); });
        QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, i] { followList(i); });
    }

    QObject::connect(this, &PictureBox::itemClicked, this, [this](TableItem* item) {
        // Clicks on any item other than the two close pictures are ignored.
        if (item != Image1[0] && item != Image1[1])
            return;
        hide();
        emit closeClicked();
    });
    // Dragged by the left button anywhere but on the close pictures.
    QObject::connect(this, &PictureBox::itemMouseDown, this, [this](TableItem* item, Qt::MouseButton button) {
        if (button != Qt::LeftButton || item == Image1[0] || item == Image1[1])
            return;
        // windowHandle() is null until a native window exists; until then a press does not start a
        // drag.
        if (windowHandle() != nullptr)
            windowHandle()->startSystemMove();
    });
}

void ScoreBoard::setName(int position, const QString& name)
{
    // The mask folds any position into 0..3: for example, 5 gives column 1 and -1 gives column 3.
    ID[at(position & 3)]->setCaption(name);
}

QString ScoreBoard::name(int position) const
{
    return ID[at(position & 3)]->caption();
}

void ScoreBoard::setNameColour(int position, std::int32_t colour)
{
    m_nameColour[at(position & 3)] = colour;
    ID[at(position & 3)]->setForeColor(boardcolour::ToQColor(colour));
}

std::int32_t ScoreBoard::nameColour(int position) const
{
    return m_nameColour[at(position & 3)];
}

void ScoreBoard::setPortrait(int position, int faceIndex)
{
    // The recorded index changes only when LoadResPicture succeeds; a failed load keeps the old
    // value.
    if (faceIndex < 0 || faceIndex >= kFaces)
        return;
    if (m_pictures.LoadResPicture(m_faces[at(faceIndex)], QLatin1String(kGif), *Tou[at(position & 3)]))
        m_portrait[at(position & 3)] = faceIndex;
}

void ScoreBoard::removePortrait(int position)
{
    Tou[at(position & 3)]->clearPicture();
    m_portrait[at(position & 3)] = -1;
}

int ScoreBoard::portrait(int position) const
{
    return m_portrait[at(position & 3)];
}

QListWidget* ScoreBoard::list(int list) const
{
    return validList(list) ? m_lists[at(list)] : nullptr;
}

QStringList ScoreBoard::lines(int list) const
{
    QStringList out;
    if (!validList(list))
        return out;
    const QListWidget& l = *m_lists[at(list)];
    for (int r = 0; r < l.count(); ++r)
        out << l.item(r)->text();
    return out;
}

void ScoreBoard::setLines(int list, const QStringList& lines)
{
    if (!validList(list))
        return;
    QListWidget& l = *m_lists[at(list)];
    // Existing rows are reused. For example, going from 5 rows to 3 lines deletes rows 4 and 3,
    // and then rows 0..2 are given new text. takeItem hands the item back, so it is deleted here.
    while (l.count() > lines.size())
        delete l.takeItem(l.count() - 1);
    while (l.count() < lines.size())
        l.addItem(QStringLiteral(" "));
    for (int r = 0; r < lines.size(); ++r)
        l.item(r)->setText(lines[r]);
}

void ScoreBoard::addLine(int list, const QString& line)
{
    if (validList(list))
        m_lists[at(list)]->addItem(line);
}

void ScoreBoard::insertLine(int list, int row, const QString& line)
{
    if (!validList(list))
        return;
    QListWidget& l = *m_lists[at(list)];
    // For example, row -3 inserts at the top, and row 99 in a 4-line list appends at row 4.
    l.insertItem(std::clamp(row, 0, l.count()), line);
}

void ScoreBoard::clearList(int list)
{
    if (validList(list))
        m_lists[at(list)]->clear();
}

std::int32_t ScoreBoard::listColour(int list) const
{
    return validList(list) ? m_listColour[at(list)] : boardcolour::kBlack;
}

void ScoreBoard::setListColour(int list, std::int32_t colour)
{
    if (!validList(list))
        return;
    m_listColour[at(list)] = colour;
    // A new style sheet polishes the list and lays out its lines again.
    QListWidget* shown = m_lists[at(list)];
    // The style is reapplied only when it differs, which avoids a needless repolish and relayout.
    if (const QString style = styleFor(colour); shown->styleSheet() != style)
        shown->setStyleSheet(style);
}

// The name colours, list colours and portrait tags are left unchanged.
void ScoreBoard::clearAll()
{
    for (int p = 0; p < kColumns; ++p) {
        removePortrait(p);
        setName(p, QString());
    }
    for (int i = 0; i < kLists; ++i)
        clearList(i);
}

void ScoreBoard::showCentredOver(const QRect& main)
{
    // For example, a main window at left 100 and 1000 wide gives 100 + (1000 - 647) / 2 = 276,
    // using integer division.
    move(main.left() + (main.width() - width()) / 2, main.top() + (main.height() - height()) / 2);
    showInFront();
}

void ScoreBoard::showInFront()
{
    // Clears only the minimized bit, so a minimized board is restored before it is raised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
}

void ScoreBoard::followList(int i)
{
    // follow moves the other lists, and their signals call back into followList; the m_following
    // flag stops that recursion.
    if (m_following || !validList(i))
        return;
    m_following = true;
    const int last = kColumns - 1;
    for (int n = 0; n < kLists; ++n) {
        // Lists below i always follow; after it only the upper ones.
        if (n == i || (n > i && n > last))
            continue;
        boardlists::follow(*m_lists[at(i)], *m_lists[at(n)]);
    }
    m_following = false;
}

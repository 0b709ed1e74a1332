/*
 * Builds the translucent hero board on a picture dialog: a hands list, four result lists, four
 * portraits, names and totals, and a pair of close pictures. The five lists move together. A click
 * on any of them passes its selection and first visible line to the other four through followList.
 * A double-click also emits handChosen with the number read from the hands list at the clicked
 * row. Every per-player setter and getter folds its position into 0..3, and m_portrait keeps the
 * face index each portrait shows, -1 for none.
 */
#include "results/HeroBoard.h"

#include "common/PictureResources.h"
#include "common/Texts.h"
#include "results/BoardColour.h"
#include "results/BoardLists.h"
#include "ui/TableControls.h"

#include <QListWidget>
#include <QWindow>

namespace {

constexpr const char* kGif = "GIF";
// The board is translucent over the table.
constexpr double kOpacity = 200.0 / 255.0;
constexpr double kPoints = 10.5;
constexpr double kTotalPoints = 12;

// Left edges of the four player columns, one entry per position, with a separate row of values for
// names, faces, result lists and totals.
constexpr std::array<int, 4> kNameX {176, 304, 432, 568};
constexpr std::array<int, 4> kFaceX {136, 264, 392, 528};
constexpr std::array<int, 4> kGradeX {134, 262, 392, 526};
constexpr std::array<int, 4> kGradeWidth {123, 125, 129, 123};
constexpr std::array<int, 4> kTotalX {146, 272, 400, 536};
constexpr QSizeF kFaceSize {41, 41};
constexpr QSizeF kNameSize {90, 16};
constexpr QSizeF kTotalSize {113, 25};
constexpr std::array<QRectF, 2> kCloseAt {{{600, 8, 25, 17}, {624, 8, 25, 17}}};
const QColor kBackground(0x2a, 0x3a, 0x4a);

// Array index from an int; callers pass loop counters or positions already folded with & 3.
std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// One list of the board: bold Song type on the board's list colour, scrolled a whole line at a
// time, with no horizontal bar.
QListWidget* makeList(QWidget* parent, const QString& name, const QRect& rect)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(rect);
    list->setFont(SongFont(kPoints, true));
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setStyleSheet(QStringLiteral("QListWidget { background: %1; color: black; }")
                            .arg(boardcolour::ToQColor(boardcolour::kListBack).name()));
    return list;
}

QStringList linesOf(const QListWidget& list)
{
    QStringList out;
    for (int r = 0; r < list.count(); ++r)
        out << list.item(r)->text();
    return out;
}

}  // namespace

HeroBoard::HeroBoard(QWidget* owner, PictureSource& pictures, const std::array<int, kFaces>& g_sResFace)
    : PictureDialog(owner, QStringLiteral("Hero"), QString::fromUtf8(texts::results::kHeroCaption), kSize, kBackground)
    , m_pictures(pictures)
    , m_faces(g_sResFace)
{
    setWindowOpacity(kOpacity);
    // -1 marks a column with no portrait; setPortrait replaces it only after a picture has loaded.
    m_portrait.fill(-1);
    const QColor yellow = boardcolour::ToQColor(boardcolour::kNameYellow);
    const QColor red = boardcolour::ToQColor(boardcolour::kRed);
    addLabel(QStringLiteral("Label1"), QRectF(48, 32, 80, 16), SongFont(kPoints, true), yellow,
        QString::fromUtf8(texts::results::kHandsHeading));
    addLabel(QStringLiteral("Label3"), QRectF(16, 48, 110, 20), SongFont(kPoints - 1.5), boardcolour::ToQColor(boardcolour::kBlue),
        QString::fromUtf8(texts::results::kHeroHint));
    addLabel(QStringLiteral("Label2"), QRectF(30, 410, 110, 25), SongFont(kTotalPoints, true), red,
        QString::fromUtf8(texts::results::kTotalsHeading));
    for (int p = 0; p < kColumns; ++p) {
        Tou[at(p)] = &addItem(QStringLiteral("Tou(%1)").arg(p), TableItem::Kind::StretchedPicture);
        Tou[at(p)]->setRect(QRectF(QPointF(kFaceX[at(p)], 24), kFaceSize));
        ID[at(p)] = &addLabel(QStringLiteral("ID(%1)").arg(p), QRectF(QPointF(kNameX[at(p)], 32), kNameSize),
            SongFont(kPoints, true), yellow, QStringLiteral("玩家%1").arg(p));
        sunScore[at(p)] = &addLabel(QStringLiteral("sunScore(%1)").arg(p), QRectF(QPointF(kTotalX[at(p)], 408), kTotalSize),
            SongFont(kTotalPoints, true), red, QString());
        sunScore[at(p)]->setAlignment(Qt::AlignCenter);
    }
    // Two close pictures; a click on either hides the board, and a press on either starts no drag.
    Image1 = addClosePair(kCloseAt, SongFont(kPoints, true));

    Num = makeList(this, QStringLiteral("Num"), QRect(10, 74, 121, 310));
    Num->setToolTip(QString::fromUtf8(texts::results::kHandsTip));
    for (int p = 0; p < kColumns; ++p)
        Grade[at(p)] = makeList(this, QStringLiteral("Grade(%1)").arg(p), QRect(kGradeX[at(p)], 72, kGradeWidth[at(p)], 310));
    for (QListWidget* list : {Num, Grade[0], Grade[1], Grade[2], Grade[3]}) {
        QObject::connect(list, &QListWidget::itemClicked, this, [this, list] { followList(list); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this, list] {
            followList(list);
            // handNumberAt reads the hands list at the clicked list's row, so a double-click on a
            // result line gives the number of the hand on that same row.
            emit handChosen(handNumberAt(list->currentRow()));
        });
    }

    QObject::connect(this, &PictureBox::itemClicked, this, [this](TableItem* item) {
        if (item == Image1[0] || item == Image1[1])
            hide();
    });
    // Dragged by any button anywhere but on the close pictures.
    QObject::connect(this, &PictureBox::itemMouseDown, this, [this](TableItem* item, Qt::MouseButton) {
        if (item == Image1[0] || item == Image1[1])
            return;
        // While the widget has no native window yet, the press starts no move.
        if (windowHandle() != nullptr)
            windowHandle()->startSystemMove();
    });
}

void HeroBoard::setBackgroundPicture(const QPixmap& picture)
{
    setBoxPicture(picture, kBackground, QSizeF(kSize));
}

void HeroBoard::setName(int position, const QString& name)
{
    // position & 3 keeps any int inside the four columns: 5 reaches column 1 and -1 reaches column
    // 3.
    ID[at(position & 3)]->setCaption(name);
}

QString HeroBoard::name(int position) const
{
    return ID[at(position & 3)]->caption();
}

void HeroBoard::setPortrait(int position, int faceIndex)
{
    if (faceIndex < 0 || faceIndex >= kFaces)
        return;
    // The face index picks a resource id from m_faces, and the index is kept only when the picture
    // loaded, so portrait() reports what is actually shown.
    if (m_pictures.LoadResPicture(m_faces[at(faceIndex)], QLatin1String(kGif), *Tou[at(position & 3)]))
        m_portrait[at(position & 3)] = faceIndex;
}

void HeroBoard::removePortrait(int position)
{
    Tou[at(position & 3)]->clearPicture();
    m_portrait[at(position & 3)] = -1;
}

int HeroBoard::portrait(int position) const
{
    return m_portrait[at(position & 3)];
}

// One entry goes into each of the five lists, so row r of every list belongs to the same hand as
// long as writers add lines this way.
void HeroBoard::addHand(const QString& number, const std::array<QString, kColumns>& results)
{
    addNumLine(number);
    for (int p = 0; p < kColumns; ++p)
        addGradeLine(p, results[at(p)]);
}

void HeroBoard::addNumLine(const QString& line)
{
    Num->addItem(line);
}

void HeroBoard::addGradeLine(int position, const QString& line)
{
    Grade[at(position & 3)]->addItem(line);
}

QStringList HeroBoard::numLines() const
{
    return linesOf(*Num);
}

QStringList HeroBoard::gradeLines(int position) const
{
    return linesOf(*Grade[at(position & 3)]);
}

void HeroBoard::setTotal(int position, const QString& text)
{
    sunScore[at(position & 3)]->setCaption(text);
}

QString HeroBoard::total(int position) const
{
    return sunScore[at(position & 3)]->caption();
}

void HeroBoard::clearAll()
{
    Num->clear();
    for (int p = 0; p < kColumns; ++p) {
        removePortrait(p);
        setName(p, QString());
        Grade[at(p)]->clear();
        setTotal(p, QString());
    }
}

void HeroBoard::showCentredOver(const QRect& main)
{
    // Example: a main window at (0,0) sized 1000x700 and the 655x454 board give a top-left of
    // (172, 123), with integer division dropping the half pixel.
    move(main.left() + (main.width() - width()) / 2, main.top() + (main.height() - height()) / 2);
    // The minimised flag is cleared so that the board comes up in its normal state.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
}

void HeroBoard::followList(QListWidget* clicked)
{
    // m_following keeps a call made while a round is running from starting a second one.
    if (m_following || clicked == nullptr)
        return;
    m_following = true;
    for (QListWidget* list : {Num, Grade[0], Grade[1], Grade[2], Grade[3]})
        if (list != clicked)
            boardlists::follow(*clicked, *list);
    m_following = false;
}

int HeroBoard::handNumberAt(int row) const
{
    // Rows outside the list give 0; text such as " 12 " gives 12, while "abc", "0" or "-3" give 0.
    if (row < 0 || row >= Num->count())
        return 0;
    bool ok = false;
    const int number = Num->item(row)->text().trimmed().toInt(&ok);
    return ok && number > 0 ? number : 0;
}

/*
 * Turns a list of named pictures into one review image. makeBlocks sorts the pictures, groups the
 * numbered ones into blocks that break at gaps in the numbering, at each view of the tiles and at
 * each role start, and collects every unnumbered picture into one design block placed last. flow
 * then sets the blocks left to right in rows that wrap at the sheet width and reports the sheet
 * size it needs. renderContactSheet fills a sheet of that size and has paintBlock draw each
 * block's title, pictures and labels at the place flow gave it.
 */
#include "ContactSheet.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int sheetWidth = 1500;
constexpr int margin = 12;
constexpr int gap = 8;          // between pictures in a block
constexpr int labelHeight = 14;
constexpr int titleHeight = 20;
constexpr int blockGap = 24;
const QSize designCell {240, 180};  // design pictures larger than this are scaled down

// Tiles are numbered 201 to 380 in views of 36, which gives five views, 0 to 4; for example 237 is
// the first tile of view 1, since (237 - 201) / 36 = 1.
constexpr int firstTile = 201;
constexpr int lastTile = 380;
constexpr int tilesPerView = 36;
// Where a run of consecutive numbers changes role (compass to dialog buttons,
// action words to portraits, ...).
constexpr int roleStarts[] = {101, 126, 130, 141, 161, 184, 191, 381, 401, 500, 600, 850, 870};

struct Item {
    QString label;
    QImage image;  // as drawn on the sheet
};

// columns starts at 10 and is only an upper bound: makeBlocks lowers it at the end so the block
// fits the sheet.
struct Block {
    QString title;
    int columns = 10;
    std::vector<Item> items;

    // The width and height are maximised separately, so they can come from different pictures:
    // items of 40x60 and 50x30 give 50x60, and with the gap and label room the cell becomes 58x82.
    // Every item of the block is drawn on this one grid.
    QSize cell() const
    {
        QSize size;
        for (const Item& item : items)
            size = size.expandedTo(item.image.size());
        return size + QSize(gap, gap + labelHeight);
    }
    // With 23 items, 10 columns and a 58x82 cell this gives 10 used columns and 3 rows, so 580 by
    // 20 + 246 = 266; a block is never narrower than 160 so its title has room.
    QSize size() const
    {
        const int count = static_cast<int>(items.size());
        const int used = std::min(columns, count);
        const int rows = (count + columns - 1) / columns;
        return {std::max(used * cell().width(), 160), titleHeight + rows * cell().height()};
    }
};

// -1 marks a name that is not a whole number, which makeBlocks takes to mean a design picture.
int numberOf(const QString& name)
{
    bool ok = false;
    const int number = name.toInt(&ok);
    return ok ? number : -1;
}

std::vector<Block> makeBlocks(std::vector<SheetPicture> pictures)
{
    // Numbered pictures come first by value, then named ones by name; the stable sort keeps input
    // order when two names have the same number, such as "7" and "007".
    std::stable_sort(pictures.begin(), pictures.end(), [](const SheetPicture& a, const SheetPicture& b) {
        const int na = numberOf(a.name);
        const int nb = numberOf(b.name);
        if ((na < 0) != (nb < 0))
            return na >= 0;
        return na >= 0 ? na < nb : a.name < b.name;
    });

    std::vector<Block> blocks;
    // Starts outside the tile range, so the first numbered picture is not taken as continuing a
    // run of tiles.
    int previous = -2;
    // Design pictures get 5 columns and are appended only after all the numbered blocks.
    Block design {QStringLiteral("design pictures"), 5, {}};
    for (const SheetPicture& picture : pictures) {
        const int n = numberOf(picture.name);
        if (n < 0) {
            QImage shown = picture.image;
            QString label = picture.name;
            // A 480x270 picture is shown at 240x135 and labelled "name (480x270, scaled)"; smaller
            // ones keep their size and plain name.
            if (shown.width() > designCell.width() || shown.height() > designCell.height()) {
                shown = shown.scaled(designCell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                label += QStringLiteral(" (%1x%2, scaled)").arg(picture.image.width()).arg(picture.image.height());
            }
            design.items.push_back({label, shown});
            continue;
        }
        const bool tile = n >= firstTile && n <= lastTile;
        const bool startsView = tile && (n - firstTile) % tilesPerView == 0;
        const bool wasTile = previous >= firstTile && previous <= lastTile;
        const bool startsRole = std::find(std::begin(roleStarts), std::end(roleStarts), n) != std::end(roleStarts);
        // A new block starts at a gap in the numbering, at the first tile of a view, at a role
        // start, or where the run crosses into or out of the tile range: 200 followed by 201
        // splits, and so does 236 followed by 237.
        if (blocks.empty() || n != previous + 1 || startsView || startsRole || tile != wasTile) {
            Block block;
            // Nine columns put a full view of 36 tiles in four rows.
            block.columns = tile ? 9 : 10;
            if (tile) {
                // The title names the view's whole number range even when some of its tiles are
                // absent.
                const int view = (n - firstTile) / tilesPerView;
                block.title = QStringLiteral("tiles, view %1: %2-%3")
                                  .arg(view)
                                  .arg(n)
                                  .arg(n + tilesPerView - 1);
            }
            blocks.push_back(block);
        }
        Block& block = blocks.back();
        if (!tile) {
            // The title is rewritten for every picture, from the number of the block's first item
            // to the current one, so 101, 102, 103 end as "101-103".
            const int first = block.items.empty() ? n : block.items.front().label.toInt();
            block.title = first == n ? QString::number(n) : QStringLiteral("%1-%2").arg(first).arg(n);
        }
        block.items.push_back({picture.name, picture.image});
        previous = n;
    }
    if (!design.items.empty())
        blocks.push_back(design);
    // Wide pictures take fewer columns, so no block is wider than the sheet.
    for (Block& block : blocks)
        block.columns = std::clamp((sheetWidth - 2 * margin) / block.cell().width(), 1, block.columns);
    return blocks;
}

// Uses the family the generator insists on, with a pixel size so label size does not follow screen
// resolution.
QFont labelFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Places blocks left to right, wrapping at the sheet width.
std::vector<QPoint> flow(const std::vector<Block>& blocks, QSize& total)
{
    // Places line up with blocks by index. A block that is already first in its row never wraps,
    // so a block wider than the sheet keeps its own row and widens the reported size instead.
    std::vector<QPoint> places;
    int x = margin;
    int y = margin;
    int rowHeight = 0;
    int width = 0;
    for (const Block& block : blocks) {
        const QSize size = block.size();
        // Two 700-wide blocks share a row: the second starts at 12 + 700 + 24 = 736 and ends at
        // 1436, inside 1488; a third would wrap.
        if (x > margin && x + size.width() > sheetWidth - margin) {
            x = margin;
            y += rowHeight + blockGap;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += size.width() + blockGap;
        // x - blockGap is the right edge of the block just placed, so width ends one margin past
        // the widest row.
        width = std::max(width, x - blockGap + margin);
        rowHeight = std::max(rowHeight, size.height());
    }
    total = QSize(std::max(width, 200), y + rowHeight + margin);
    return places;
}

// The title is drawn in a 600-wide box at the block's origin. Each image is centred in its cell
// without the gap and set on the bottom of the image area, so pictures of different heights share
// a baseline: a 40-wide image in a 58-wide cell starts (58 - 8 - 40) / 2 = 5 pixels in.
void paintBlock(QPainter& p, const Block& block, const QPoint& origin)
{
    p.setPen(QColor(0xf0, 0xf0, 0xe8));
    p.setFont(labelFont(13, true));
    p.drawText(QRect(origin.x(), origin.y(), 600, titleHeight), Qt::AlignLeft | Qt::AlignTop, block.title);

    p.setFont(labelFont(10, false));
    const QSize cell = block.cell();
    for (std::size_t i = 0; i < block.items.size(); ++i) {
        const Item& item = block.items[i];
        const int column = static_cast<int>(i) % block.columns;
        const int row = static_cast<int>(i) / block.columns;
        const QPoint corner(origin.x() + column * cell.width(), origin.y() + titleHeight + row * cell.height());
        const int imageHeight = cell.height() - gap - labelHeight;
        p.drawImage(corner + QPoint((cell.width() - gap - item.image.width()) / 2,
                                    imageHeight - item.image.height()),
                    item.image);
        p.setPen(QColor(0xd8, 0xdc, 0xe0));
        // The label box is moved left by half the gap, so its centre falls on the image's centre.
        p.drawText(QRect(corner.x() - gap / 2, corner.y() + imageHeight, cell.width(), labelHeight),
                   Qt::AlignHCenter | Qt::AlignVCenter, item.label);
    }
}

}  // namespace

// RGB32 with a solid fill means transparent parts of pictures show the sheet's background colour.
QImage renderContactSheet(const std::vector<SheetPicture>& pictures)
{
    const std::vector<Block> blocks = makeBlocks(pictures);
    QSize size;
    const std::vector<QPoint> places = flow(blocks, size);

    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(QColor(0x3c, 0x48, 0x52));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        paintBlock(p, blocks[i], places[i]);
    return sheet;
}

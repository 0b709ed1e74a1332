#include "table/TileScenePainter.h"

#include "platform/DebugLog.h"
#include "ui/DesignArtNames.h"

#include <algorithm>

namespace {

constexpr int kCatalogueImages = static_cast<int>(std::tuple_size_v<decltype(TableControls::MJ_Image)>);

#define MOHE_SCENE_CONTROL_DESIGN_NAME(name) #name,
constexpr const char* kDesignNames[] = {MOHE_SCENE_CONTROLS(MOHE_SCENE_CONTROL_DESIGN_NAME)};
#undef MOHE_SCENE_CONTROL_DESIGN_NAME

QString designName(SceneControlId id)
{
    return QLatin1String(kDesignNames[static_cast<std::size_t>(id)]);
}

// Table pictures the hand cycle and the claim displays show that the design
// catalogue does not create: the two dice, the ready-hand marks, the claim
// bubbles and their action word. They take the size of their pictures.
constexpr SceneControlId kSurfacePictures[] = {
    SceneControlId::Sai_Image, SceneControlId::imgTing, SceneControlId::Speak, SceneControlId::Words};

QString indexedName(const QString& name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

// Surface pictures that show one design picture of their own from the start.
const char* designPictureOf(SceneControlId id, int index)
{
    if (id == SceneControlId::imgTing)
        return designart::kReadyHandMark.name;
    if (id == SceneControlId::Speak && index >= 0 && index < static_cast<int>(std::size(designart::kClaimBubbles)))
        return designart::kClaimBubbles[index].name;
    return nullptr;
}

bool isSurfacePicture(SceneControlId id)
{
    return std::find(std::begin(kSurfacePictures), std::end(kSurfacePictures), id) != std::end(kSurfacePictures);
}

}  // namespace

TileScenePainter::TileScenePainter(TileScene& scene, TableControls& controls, PictureResources& pictures)
    : m_scene(scene), m_controls(controls), m_pictures(pictures)
{
    for (int img = 0; img < m_scene.imageCount(); ++img)
        imageChanged(img);
    takeOverStacking();
    m_scene.setObserver(this);
}

TileScenePainter::~TileScenePainter()
{
    m_scene.setObserver(nullptr);
}

TableItem* TileScenePainter::imageItem(int img)
{
    if (!m_scene.isImage(img) || m_controls.Pic1 == nullptr)
        return nullptr;
    if (img < kCatalogueImages && m_controls.MJ_Image[static_cast<std::size_t>(img)] != nullptr)
        return m_controls.MJ_Image[static_cast<std::size_t>(img)];
    auto it = m_extraImages.find(img);
    if (it != m_extraImages.end())
        return it->second;
    // A new image lies in front of every other, as it does in the scene.
    TableItem& item = m_controls.Pic1->addItem(indexedName(QStringLiteral("MJ_Image"), img),
        TableItem::Kind::StretchedPicture);
    item.setVisible(false);
    m_extraImages.emplace(img, &item);
    return &item;
}

TableItem* TileScenePainter::controlItem(SceneControlId id, int index)
{
    if (m_controls.Pic1 == nullptr)
        return nullptr;
    const std::pair<SceneControlId, int> key {id, index};
    if (auto it = m_controlItems.find(key); it != m_controlItems.end())
        return it->second;
    // Arrays are named with their index, single controls by their name alone.
    const QString name = designName(id);
    TableItem* item = m_controls.Pic1->find(indexedName(name, index));
    if (item == nullptr && index == 0)
        item = m_controls.Pic1->find(name);
    if (item == nullptr && isSurfacePicture(id)) {
        item = &m_controls.Pic1->addItem(indexedName(name, index), TableItem::Kind::NaturalPicture);
        item->setVisible(false);
        if (const char* design = designPictureOf(id, index)) {
            if (const QPixmap pixmap = m_pictures.design(QLatin1String(design)); !pixmap.isNull())
                item->setPicture(pixmap, 0);
        }
    }
    if (item == nullptr)
        return nullptr;
    m_controlItems.emplace(key, item);
    return item;
}

QPixmap TileScenePainter::tilePixmap(int resource, int width, int height)
{
    const QPixmap source = m_pictures.picture(resource);
    if (source.isNull() || width <= 0 || height <= 0 || source.size() == QSize(width, height))
        return source;
    const std::uint64_t key = (static_cast<std::uint64_t>(resource) << 32)
        | (static_cast<std::uint64_t>(width & 0xFFFF) << 16) | static_cast<std::uint64_t>(height & 0xFFFF);
    auto it = m_scaled.find(key);
    if (it == m_scaled.end())
        it = m_scaled.emplace(key, source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
                 .first;
    return it->second;
}

void TileScenePainter::showImage(int img, TableItem& item)
{
    const TileImage& tile = m_scene.image(img);
    // Every setter of an item asks the surface for a repaint; only what
    // differs is set, and the surface merges the requests into one paint.
    const QRectF rect(tile.left, tile.top, tile.width, tile.height);
    if (item.rect() != rect)
        item.setRect(rect);
    if (tile.picture >= 0) {
        const int resource = kFirstTileResource + tile.picture;
        const QPixmap pixmap = tilePixmap(resource, tile.width, tile.height);
        if (pixmap.isNull())
            debuglog::line(QStringLiteral("tile painter: no picture %1 for image %2").arg(resource).arg(img));
        else if (item.resourceNumber() != resource || item.picture().cacheKey() != pixmap.cacheKey())
            item.setPicture(pixmap, resource);
    }
    if (item.isVisible() != tile.visible)
        item.setVisible(tile.visible);
    item.setEnabled(tile.enabled);
}

void TileScenePainter::imageChanged(int img)
{
    if (TableItem* item = imageItem(img))
        showImage(img, *item);
}

void TileScenePainter::stackingChanged()
{
    // Every raise and lower arrives through imageRestacked.
}

void TileScenePainter::sendToBack(TableItem& item)
{
    m_controls.Pic1->toBack(item);
}

void TileScenePainter::imageRestacked(int img, bool front)
{
    TableItem* item = imageItem(img);
    if (item == nullptr)
        return;
    if (front)
        item->toFront();
    else
        sendToBack(*item);
}

void TileScenePainter::takeOverStacking()
{
    if (m_controls.Pic1 == nullptr)
        return;
    // The tile items keep the places they hold among the surface's items and
    // take the scene's order within those places.
    std::vector<TableItem*> order = m_controls.Pic1->stackingOrder();
    std::vector<TableItem*> tiles;
    for (int img : m_scene.stacking()) {
        if (TableItem* item = imageItem(img))
            tiles.push_back(item);
    }
    auto isTile = [&](const TableItem* item) { return std::find(tiles.begin(), tiles.end(), item) != tiles.end(); };
    std::vector<TableItem*> wanted = order;
    auto next = tiles.begin();
    for (TableItem*& slot : wanted) {
        if (isTile(slot))
            slot = *next++;
    }
    if (wanted == order)
        return;
    for (TableItem* item : wanted)
        item->toFront();
}

void TileScenePainter::controlChanged(SceneControlId, int)
{
    // Every control edit arrives through controlPropertyChanged.
}

void TileScenePainter::controlPropertyChanged(SceneControlId id, int index, ControlProperty what)
{
    TableItem* item = controlItem(id, index);
    if (item == nullptr)
        return;
    const SceneControl& c = m_scene.control(id, index);
    switch (what) {
    case ControlProperty::Visible:
        item->setVisible(c.visible);
        break;
    case ControlProperty::Enabled:
        item->setEnabled(c.enabled);
        break;
    case ControlProperty::Picture:
        // A number with no picture leaves the control's picture as it was.
        if (const QPixmap pixmap = m_pictures.picture(c.picture); !pixmap.isNull())
            item->setPicture(pixmap, c.picture);
        keepWordOnTable(id, c, *item);
        break;
    case ControlProperty::Caption:
        item->setCaption(c.caption);
        break;
    case ControlProperty::Position:
        item->setRect(QRectF(QPointF(c.left, c.top), item->rect().size()));
        keepWordOnTable(id, c, *item);
        break;
    case ControlProperty::Raise:
        item->toFront();
        break;
    }
}

// The widest action words (红中杠, 赖子杠) are wider than the word's place on
// a bubble: on the right seat's bubble they would run past the table's edge,
// so such a word moves in just far enough to end at it. The place is the
// scene's, so a narrower word later lies where it was put.
void TileScenePainter::keepWordOnTable(SceneControlId id, const SceneControl& c, TableItem& item)
{
    if (id != SceneControlId::Words)
        return;
    const QSizeF size = item.rect().size();
    const double edge = m_scene.tableWidth();
    item.setRect(QRectF(QPointF(std::min(c.left, edge - size.width()), c.top), size));
}

void TileScenePainter::paintNow()
{
    if (m_controls.Pic1 != nullptr)
        m_controls.Pic1->paintPending();
}

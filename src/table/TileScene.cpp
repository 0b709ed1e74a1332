/*
 * Holds the table's tile images, their stacking and the other controls, and reports each edit to
 * an optional observer. Image edits go through edit(), which refuses an index outside the pool
 * with a debug-log line and sends no notification. Control edits create the control on first use
 * and notify every time. The pool starts with the 72 wall images and grows only through TakeImage.
 * Each added image is appended to the stacking list at the front, so the stacking list holds each
 * image index exactly once.
 */
#include "table/TileScene.h"

#include "common/Constants.h"
#include "platform/DebugLog.h"

#include <algorithm>

namespace {

void refuse(const char* what, int img)
{
    debuglog::line(QStringLiteral("tile scene: %1 of image %2 refused").arg(QLatin1String(what)).arg(img));
}

}  // namespace

TileScene::TileScene()
{
    for (int i = 0; i < kWallImages; ++i)
        addImage();
}

int TileScene::addImage()
{
    const int img = imageCount();
    m_images.push_back({});
    m_taken.push_back(false);
    // An image added to the pool lies in front of every other, as a new widget does.
    m_stacking.push_back(img);
    return img;
}

const TileImage& TileScene::image(int img) const
{
    // One shared default image is returned for any bad index, so callers read a zero place,
    // picture -1 and hidden without a check.
    static const TileImage none;
    return isImage(img) ? m_images[static_cast<std::size_t>(img)] : none;
}

TileImage* TileScene::edit(int img)
{
    return isImage(img) ? &m_images[static_cast<std::size_t>(img)] : nullptr;
}

void TileScene::imageChanged(int img)
{
    if (m_observer != nullptr)
        m_observer->imageChanged(img);
}

void TileScene::place(int img, double left, double top, int width, int height)
{
    TileImage* image = edit(img);
    if (image == nullptr)
        return refuse("place", img);
    image->left = left;
    image->top = top;
    image->width = width;
    image->height = height;
    imageChanged(img);
}

void TileScene::moveTo(int img, double left, double top)
{
    TileImage* image = edit(img);
    if (image == nullptr)
        return refuse("move", img);
    image->left = left;
    image->top = top;
    imageChanged(img);
}

void TileScene::setPicture(int img, int picture)
{
    TileImage* image = edit(img);
    if (image == nullptr)
        return refuse("picture", img);
    // The picture is checked only after the index. A refused picture changes nothing and sends no
    // notification.
    if (picture < 0 || picture >= TILE_PICTURES) {
        debuglog::line(QStringLiteral("tile scene: picture %1 for image %2 refused").arg(picture).arg(img));
        return;
    }
    image->picture = picture;
    imageChanged(img);
}

void TileScene::setVisible(int img, bool visible)
{
    TileImage* image = edit(img);
    if (image == nullptr)
        return refuse("visibility", img);
    image->visible = visible;
    imageChanged(img);
}

void TileScene::setEnabled(int img, bool enabled)
{
    TileImage* image = edit(img);
    if (image == nullptr)
        return refuse("enabling", img);
    image->enabled = enabled;
    imageChanged(img);
}

void TileScene::removeFromStacking(int img)
{
    // Called only after isImage, and the stacking list holds every pool image, so find always hits
    // and erase gets a valid iterator.
    m_stacking.erase(std::find(m_stacking.begin(), m_stacking.end(), img));
}

void TileScene::bringToFront(int img)
{
    if (!isImage(img))
        return refuse("raise", img);
    removeFromStacking(img);
    m_stacking.push_back(img);
    if (m_observer != nullptr)
        m_observer->imageRestacked(img, true);
}

void TileScene::sendToBack(int img)
{
    if (!isImage(img))
        return refuse("lower", img);
    removeFromStacking(img);
    // Inserting at the start gives rank 0, the back, while bringToFront appends the image at the
    // highest rank.
    m_stacking.insert(m_stacking.begin(), img);
    if (m_observer != nullptr)
        m_observer->imageRestacked(img, false);
}

int TileScene::stackRank(int img) const
{
    auto it = std::find(m_stacking.begin(), m_stacking.end(), img);
    // A linear search of the back-to-front list. With images 0, 1, 2 and image 2 sent to the back,
    // stackRank(2) is 0 and stackRank(0) is 1.
    return it == m_stacking.end() ? -1 : static_cast<int>(it - m_stacking.begin());
}

int TileScene::TakeImage(int wallIndex)
{
    // An in-range, untaken wall index returns itself. Otherwise the search starts at 72, so
    // TakeImage(5) twice gives 5 and then the first free image from 72 up.
    if (wallIndex >= 0 && wallIndex < kWallImages && !m_taken[static_cast<std::size_t>(wallIndex)]) {
        m_taken[static_cast<std::size_t>(wallIndex)] = true;
        return wallIndex;
    }
    int img = kWallImages;
    while (img < imageCount() && m_taken[static_cast<std::size_t>(img)])
        ++img;
    // When every image past the wall is taken, img equals imageCount, and addImage grows the pool
    // and m_taken by one so that the write below stays in range.
    if (img == imageCount())
        addImage();
    m_taken[static_cast<std::size_t>(img)] = true;
    return img;
}

bool TileScene::isTaken(int img) const
{
    return isImage(img) && m_taken[static_cast<std::size_t>(img)];
}

void TileScene::ReleaseAll()
{
    // Only the taken marks reset. Places, pictures, visibility and stacking stay as they were.
    std::fill(m_taken.begin(), m_taken.end(), false);
}

void TileScene::setTableSize(int width, int height)
{
    m_tableWidth = width;
    m_tableHeight = height;
}

const SceneControl& TileScene::control(SceneControlId id, int index) const
{
    static const SceneControl none;
    auto it = m_controls.find({id, index});
    return it == m_controls.end() ? none : it->second;
}

SceneControl& TileScene::editControl(SceneControlId id, int index)
{
    // operator[] makes a default control on first edit, so a handle never seen before can be shown
    // or moved with no setup.
    return m_controls[{id, index}];
}

void TileScene::controlChanged(SceneControlId id, int index, ControlProperty what)
{
    if (m_observer != nullptr)
        m_observer->controlPropertyChanged(id, index, what);
}

void TileScene::setControlVisible(SceneControlId id, int index, bool visible)
{
    editControl(id, index).visible = visible;
    controlChanged(id, index, ControlProperty::Visible);
}

void TileScene::setControlEnabled(SceneControlId id, int index, bool enabled)
{
    editControl(id, index).enabled = enabled;
    controlChanged(id, index, ControlProperty::Enabled);
}

void TileScene::setControlPicture(SceneControlId id, int index, int picture)
{
    editControl(id, index).picture = picture;
    controlChanged(id, index, ControlProperty::Picture);
}

void TileScene::setControlCaption(SceneControlId id, int index, const QString& caption)
{
    editControl(id, index).caption = caption;
    controlChanged(id, index, ControlProperty::Caption);
}

void TileScene::moveControl(SceneControlId id, int index, double left, double top)
{
    SceneControl& c = editControl(id, index);
    c.left = left;
    c.top = top;
    controlChanged(id, index, ControlProperty::Position);
}

int TileScene::controlRaises(SceneControlId id, int index) const
{
    auto it = m_raises.find({id, index});
    return it == m_raises.end() ? 0 : it->second;
}

void TileScene::raiseControl(SceneControlId id, int index)
{
    // The count only rises, and each Raise notification asks the window for one more raise.
    ++m_raises[{id, index}];
    controlChanged(id, index, ControlProperty::Raise);
}

void TileScene::paintNow()
{
    if (m_observer != nullptr)
        m_observer->paintNow();
}

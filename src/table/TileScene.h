#pragma once

#include "table/SceneControlId.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

// One tile image as the table shows it. Positions are table pixels; a picture
// of -1 means none was ever loaded.
struct TileImage {
    double left = 0;
    double top = 0;
    int width = 0;
    int height = 0;
    int picture = -1;
    bool visible = false;
    bool enabled = true;
    bool operator==(const TileImage&) const = default;
};

// A control of the table that is not a tile image: the compass, the dice,
// marks, labels and buttons, by its handle and index.
struct SceneControl {
    double left = 0;
    double top = 0;
    int picture = -1;
    QString caption;
    bool visible = false;
    bool enabled = true;
    bool operator==(const SceneControl&) const = default;
};

// The property of a control that an edit changed.
enum class ControlProperty { Visible, Enabled, Picture, Caption, Position, Raise };

// Told of every change, so that the window can paint the scene.
class TileSceneObserver {
public:
    virtual ~TileSceneObserver() = default;
    virtual void imageChanged(int img) = 0;
    virtual void stackingChanged() = 0;
    virtual void controlChanged(SceneControlId id, int index) = 0;
    // The same changes with what moved: the window repeats exactly that raise
    // or lower, and sets only the property that was edited (a control first
    // met through one edit has its other properties still at the design's).
    virtual void imageRestacked(int /*img*/, bool /*front*/) { stackingChanged(); }
    virtual void controlPropertyChanged(SceneControlId id, int index, ControlProperty /*what*/)
    {
        controlChanged(id, index);
    }
    // A blocking pause follows: paint now what the table must show during it.
    virtual void paintNow() = 0;
};

// The tile images of the table with their places, pictures and stacking, the
// other controls the hand cycle changes, and the image pool.
//
// The pool starts with the 72 images of the wall. Images are taken for the
// hand in play through TakeImage; an image already taken is never handed out
// again before ReleaseAll, so no image ever shows two tiles. Once the wall's
// images are used up the pool grows beyond 72.
class TileScene {
public:
    static constexpr int kWallImages = 72;

    TileScene();

    void setObserver(TileSceneObserver* observer) { m_observer = observer; }

    int imageCount() const { return static_cast<int>(m_images.size()); }
    bool isImage(int img) const { return img >= 0 && img < imageCount(); }
    // An index outside the pool reads as a default image.
    const TileImage& image(int img) const;

    // Edits; an index outside the pool is refused with a debug-log line.
    void place(int img, double left, double top, int width, int height);
    void moveTo(int img, double left, double top);
    // The picture must be a tile picture index (0..179); others are refused
    // and the image keeps its face.
    void setPicture(int img, int picture);
    void setVisible(int img, bool visible);
    void setEnabled(int img, bool enabled);
    void bringToFront(int img);
    void sendToBack(int img);
    // Place in the stacking order, 0 at the back; -1 outside the pool.
    int stackRank(int img) const;
    // Images from back to front.
    const std::vector<int>& stacking() const { return m_stacking; }

    // Image for wall index `wallIndex` (0..71): that wall image while it is
    // untaken, else a free image beyond the wall, the pool growing by one when
    // none is free. The image is taken until ReleaseAll.
    int TakeImage(int wallIndex);
    bool isTaken(int img) const;
    // A new hand: every image back in the pool.
    void ReleaseAll();

    // Size of the table picture in pixels.
    int tableWidth() const { return m_tableWidth; }
    int tableHeight() const { return m_tableHeight; }
    void setTableSize(int width, int height);

    // Other controls by handle and index; created on first use.
    const SceneControl& control(SceneControlId id, int index = 0) const;
    void setControlVisible(SceneControlId id, int index, bool visible);
    void setControlEnabled(SceneControlId id, int index, bool enabled);
    void setControlPicture(SceneControlId id, int index, int picture);
    void setControlCaption(SceneControlId id, int index, const QString& caption);
    void moveControl(SceneControlId id, int index, double left, double top);
    // How often a control was brought to the front (it shares the table's
    // stacking with the tile images; the window repeats the raises).
    int controlRaises(SceneControlId id, int index = 0) const;
    void raiseControl(SceneControlId id, int index);

    void paintNow();

private:
    TileImage* edit(int img);
    SceneControl& editControl(SceneControlId id, int index);
    void imageChanged(int img);
    void controlChanged(SceneControlId id, int index, ControlProperty what);
    void removeFromStacking(int img);
    int addImage();

    std::vector<TileImage> m_images;
    std::vector<bool> m_taken;
    std::vector<int> m_stacking;
    std::map<std::pair<SceneControlId, int>, SceneControl> m_controls;
    std::map<std::pair<SceneControlId, int>, int> m_raises;
    int m_tableWidth = 1024;
    int m_tableHeight = 768;
    TileSceneObserver* m_observer = nullptr;
};

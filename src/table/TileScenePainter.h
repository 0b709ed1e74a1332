#pragma once

#include "common/PictureResources.h"
#include "table/TileScene.h"
#include "ui/TableControls.h"

#include <QPixmap>
#include <QString>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

// Shows a tile scene on the table's controls: every tile image on its
// `MJ_Image` item of the table surface (further items for a pool grown past
// the wall), the other controls on their catalogue entries. It attaches
// itself to the scene for its lifetime and takes over the scene as it stands.
//
// The surface keeps its one stacking order: a raise or lower in the scene is
// the same raise or lower of the item there, so tiles and the table's other
// pictures and labels interleave as the window's own raises leave them, all
// below the windowed controls.
class TileScenePainter final : public TileSceneObserver {
public:
    TileScenePainter(TileScene& scene, TableControls& controls, PictureResources& pictures);
    ~TileScenePainter() override;
    TileScenePainter(const TileScenePainter&) = delete;
    TileScenePainter& operator=(const TileScenePainter&) = delete;

    void imageChanged(int img) override;
    void stackingChanged() override;
    void imageRestacked(int img, bool front) override;
    void controlChanged(SceneControlId id, int index) override;
    void controlPropertyChanged(SceneControlId id, int index, ControlProperty what) override;
    void paintNow() override;

    // The surface item showing image img; nullptr outside the pool.
    TableItem* imageItem(int img);
    // The item a scene control is shown on; nullptr for a control the table
    // surface has no picture or label for (windows such as `huifu`).
    TableItem* controlItem(SceneControlId id, int index);

    // First tile picture's resource number: tile picture i is resource 201 + i.
    static constexpr int kFirstTileResource = 201;

private:
    QPixmap tilePixmap(int resource, int width, int height);
    void showImage(int img, TableItem& item);
    void keepWordOnTable(SceneControlId id, const SceneControl& c, TableItem& item);
    void sendToBack(TableItem& item);
    void takeOverStacking();

    TileScene& m_scene;
    TableControls& m_controls;
    PictureResources& m_pictures;
    // Items of images the catalogue has none for, by image.
    std::map<int, TableItem*> m_extraImages;
    std::map<std::pair<SceneControlId, int>, TableItem*> m_controlItems;
    // Tile pictures at the sizes the hand shows them, so a frame never scales.
    std::unordered_map<std::uint64_t, QPixmap> m_scaled;
};

/*
 * A TileBoard over one TileScene held by reference, so the scene must outlive the board. The table
 * size is read straight from the scene.
 */
#pragma once

#include "common/TileBoard.h"
#include "table/TileScene.h"

// The player's moves on the tile scene.
class SceneTileBoard final : public TileBoard {
public:
    explicit SceneTileBoard(TileScene& scene) : m_scene(scene) {}

    BoardTile tile(int img) const override;
    void place(int img, double left, double top, int width, int height) override;
    void showFace(int img, int picture) override;
    void setEnabled(int img, bool enabled) override;
    void bringToFront(int img) override;
    void sendToBack(int img) override;
    int tableWidth() const override { return m_scene.tableWidth(); }
    int tableHeight() const override { return m_scene.tableHeight(); }

private:
    // Edits go straight to the shared scene and reach its observer like any other scene edit.
    TileScene& m_scene;
};

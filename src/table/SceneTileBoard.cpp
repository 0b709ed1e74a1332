/*
 * Implements TileBoard by forwarding each call to the TileScene it holds. tile copies one image's
 * place, size, visibility and enabling into a BoardTile.
 */
#include "table/SceneTileBoard.h"

BoardTile SceneTileBoard::tile(int img) const
{
    const TileImage& i = m_scene.image(img);
    // An index outside the scene's pool reads as the scene's default image, so the tile comes back
    // at 0,0 with zero size, hidden and enabled.
    return BoardTile {i.left, i.top, i.width, i.height, i.visible, i.enabled};
}

void SceneTileBoard::place(int img, double left, double top, int width, int height)
{
    m_scene.place(img, left, top, width, height);
}

void SceneTileBoard::showFace(int img, int picture)
{
    // The picture is set before visibility, so a picture the scene refuses still shows the image,
    // with its old face.
    m_scene.setPicture(img, picture);
    m_scene.setVisible(img, true);
}

void SceneTileBoard::setEnabled(int img, bool enabled)
{
    m_scene.setEnabled(img, enabled);
}

void SceneTileBoard::bringToFront(int img)
{
    m_scene.bringToFront(img);
}

void SceneTileBoard::sendToBack(int img)
{
    m_scene.sendToBack(img);
}

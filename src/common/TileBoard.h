#pragma once

// The tile images of the table as the player's own moves change them, without
// knowing how the table shows them: where an image lies, its face, its
// stacking. Positions are table pixels. The tile display implements it over
// its scene; an image index outside the pool is ignored (reads as empty).
struct BoardTile {
    double left = 0;
    double top = 0;
    int width = 0;
    int height = 0;
    bool visible = false;
    bool enabled = true;
    bool operator==(const BoardTile&) const = default;
};

class TileBoard {
public:
    virtual ~TileBoard() = default;
    virtual BoardTile tile(int img) const = 0;
    virtual void place(int img, double left, double top, int width, int height) = 0;
    // Shows tile picture `picture` (0..179) on the image and makes it visible.
    virtual void showFace(int img, int picture) = 0;
    virtual void setEnabled(int img, bool enabled) = 0;
    virtual void bringToFront(int img) = 0;
    virtual void sendToBack(int img) = 0;
    // Size of the table picture in pixels.
    virtual int tableWidth() const = 0;
    virtual int tableHeight() const = 0;
};

#pragma once

#include <QPixmap>

// Anything with a picture property: table pictures, buttons, dialogs. A target
// remembers the resource number of the picture it shows, so tests and the
// stacking code can tell which picture a control holds.
class PictureTarget {
public:
    virtual ~PictureTarget() = default;
    virtual void setPicture(const QPixmap& picture, int resourceNumber) = 0;
};

// A picture control of the table that can also be shown and hidden (the 72
// tile images, dice, portraits, ...).
class PictureControl : public PictureTarget {
public:
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
};

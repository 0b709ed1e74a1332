#pragma once

#include <QColor>

// Colours shared by the tile drawings: an ivory face layer over a green back
// layer, and the inks of the faces.
namespace tile {

inline const QColor faceLight {0xff, 0xfd, 0xf3};
inline const QColor faceShade {0xf0, 0xe6, 0xc8};
inline const QColor faceRim {0xa8, 0x97, 0x6a};
inline const QColor ivorySide {0xdc, 0xce, 0xa4};
inline const QColor backLight {0x3c, 0xa0, 0x66};
inline const QColor backShade {0x1f, 0x6e, 0x42};
inline const QColor backSide {0x17, 0x52, 0x31};
inline const QColor outline {0x26, 0x26, 0x1c};

inline const QColor inkBlack {0x1a, 0x1a, 0x2e};
inline const QColor inkRed {0xc4, 0x1e, 0x24};
inline const QColor inkGreen {0x0f, 0x7a, 0x3a};
inline const QColor inkBlue {0x1d, 0x4e, 0xa8};

}  // namespace tile

#pragma once

#include "app/WindowGeometry.h"
#include "common/TableState.h"

#include <QSize>

class MainForm;
class PictureResources;
class TileScene;

// Fits the main window and the table to the screen at start-up: places both,
// paints the frame for the final size, tells the tile scene the table's size,
// sets the scale every later layout uses, and gives a small table its own
// picture, compass place and message font. Returns the fitted geometry.
WindowGeometry FitWindowAndTable(
    QSize screen, MainForm& form, TileScene& scene, PictureResources& pictures, Switches& switches);

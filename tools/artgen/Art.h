#pragma once

#include <QImage>
#include <QString>

#include <vector>

// One picture of the client's artwork: its resource name (the decimal number
// for numbered pictures, a lowercase word for unnumbered design artwork) and
// the image at its exact pixel size.
struct ArtPicture {
    QString name;
    QImage image;
};
using ArtList = std::vector<ArtPicture>;

// Each drawing file adds its pictures to the list.
void drawTiles(ArtList& out);        // 201-380
void drawButtons(ArtList& out);      // 101-120, 381-398, 130-137, 141-158 (not 146/149/152/155), 500-503
void drawDice(ArtList& out);         // 161-176, 600-605
void drawCompass(ArtList& out);      // 126-129
void drawActionWords(ArtList& out);  // 184-190
void drawPortraits(ArtList& out);    // 191-200, 401-410
void drawVideoArt(ArtList& out);     // 850-864, 870-875
void drawDesign(ArtList& out);       // unnumbered design artwork of the table window

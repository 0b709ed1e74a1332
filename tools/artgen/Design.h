#pragma once

#include "Art.h"
#include "Paint.h"

#include "../../src/app/DesignArtNames.h"

// The unnumbered design artwork of the table window, by group.
void drawDesignTable(ArtList& out);
void drawDesignFrame(ArtList& out);
void drawDesignBadges(ArtList& out);
void drawDesignVideo(ArtList& out);
void drawDesignPlayArea(ArtList& out);

// The picture under its design name; stops the generator when the image is
// not exactly the size the window expects.
ArtPicture designPicture(const designart::Art& art, QImage image);

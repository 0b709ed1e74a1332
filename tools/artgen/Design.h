#pragma once

#include "Art.h"
#include "Paint.h"

#include "ui/DesignArtNames.h"

#include <map>

// The unnumbered design artwork of the table window, by group.
void drawDesignTable(ArtList& out);
void drawDesignFrame(ArtList& out);
void drawDesignBadges(ArtList& out);
void drawDesignVideo(ArtList& out);
void drawDesignPlayArea(ArtList& out);
void drawDesignDialogs(ArtList& out);
void drawDesignChat(ArtList& out);

// The numbered pictures one drawing file makes, looked up by number; the
// design shows some of them before the game code loads its own into the
// same control, so both look alike.
class NumberedPictures {
public:
    explicit NumberedPictures(void (*draw)(ArtList&));
    QImage operator()(int number) const;

private:
    std::map<QString, QImage> m_byName;
};

// The picture under its design name; stops the generator when the image is
// not exactly the size the window expects.
ArtPicture designPicture(const designart::Art& art, QImage image);

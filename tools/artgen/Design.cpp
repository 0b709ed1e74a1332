#include "Design.h"

#include <cstdio>
#include <cstdlib>

ArtPicture designPicture(const designart::Art& art, QImage image)
{
    if (image.size() != art.size) {
        std::fprintf(stderr, "mohe-artgen: design picture \"%s\" is %dx%d, not %dx%d\n", art.name, image.width(),
                     image.height(), art.size.width(), art.size.height());
        std::exit(1);
    }
    return ArtPicture{QString::fromLatin1(art.name), std::move(image)};
}

void drawDesign(ArtList& out)
{
    drawDesignTable(out);
    drawDesignFrame(out);
    drawDesignBadges(out);
    drawDesignVideo(out);
    drawDesignPlayArea(out);
}

/*
 * Gathers the design artwork groups into one list and names each picture after checking its size,
 * while NumberedPictures lets a group reuse numbered artwork by its number.
 */
#include "Design.h"

#include <cstdio>
#include <cstdlib>

ArtPicture designPicture(const designart::Art& art, QImage image)
{
    // A wrong size stops the whole generator with exit status 1.
    if (image.size() != art.size) {
        std::fprintf(stderr, "mohe-artgen: design picture \"%s\" is %dx%d, not %dx%d\n", art.name, image.width(),
                     image.height(), art.size.width(), art.size.height());
        std::exit(1);
    }
    return ArtPicture{QString::fromLatin1(art.name), std::move(image)};
}

NumberedPictures::NumberedPictures(void (*draw)(ArtList&))
{
    ArtList all;
    draw(all);
    // A later picture with the same name replaces an earlier one.
    for (ArtPicture& picture : all)
        m_byName[picture.name] = std::move(picture.image);
}

QImage NumberedPictures::operator()(int number) const
{
    // at() throws for any number the drawing function never made.
    return m_byName.at(QString::number(number));
}

void drawDesign(ArtList& out)
{
    drawDesignTable(out);
    drawDesignFrame(out);
    drawDesignBadges(out);
    drawDesignVideo(out);
    drawDesignPlayArea(out);
    drawDesignDialogs(out);
    drawDesignChat(out);
}

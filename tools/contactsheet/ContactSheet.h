#pragma once

#include <QImage>
#include <QString>

#include <vector>

struct SheetPicture {
    QString name;  // the number, or the word of a design picture
    QImage image;
};

// Lays the pictures out in blocks (one per view of the tiles, one per run of
// consecutive numbers, one for the design pictures) and labels each with its
// name. Numbered pictures appear at their real size; design pictures larger
// than a cell are scaled down and say so in their label.
QImage renderContactSheet(const std::vector<SheetPicture>& pictures);

// Draws every picture of the client and writes them, with the resource list
// that compiles them in, into the folder named on the command line.
//
//   mohe-artgen <output folder>
//
// The output depends only on this program and the installed fonts: PNG files
// carry no time, gamma or text chunks, so two runs write the same bytes.

#include "Art.h"

#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// The families the drawings name; without them the artwork would silently
// change, so the generator stops instead.
const char* const requiredFamilies[] = {"Noto Sans CJK SC", "Noto Serif CJK SC"};

// 96 dots per inch, written as the PNG's physical size chunk.
constexpr int dotsPerMeter = 3780;

[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "mohe-artgen: %s\n", qPrintable(message));
    std::exit(1);
}

void checkFonts()
{
    const QStringList families = QFontDatabase::families();
    for (const char* family : requiredFamilies) {
        if (!families.contains(QString::fromLatin1(family)))
            fail(QStringLiteral("font family \"%1\" is not installed (Debian package fonts-noto-cjk)")
                     .arg(QString::fromLatin1(family)));
    }
}

// Numbered pictures first, by number; then the named ones, by name.
bool comesBefore(const QString& a, const QString& b)
{
    bool aNumber = false;
    bool bNumber = false;
    const int aValue = a.toInt(&aNumber);
    const int bValue = b.toInt(&bNumber);
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber)
        return aValue < bValue;
    return a < b;
}

void checkPictures(const ArtList& pictures)
{
    static const QRegularExpression allowedName(QStringLiteral("^[a-z0-9_]+$"));
    std::set<QString> seen;
    for (const ArtPicture& picture : pictures) {
        if (!allowedName.match(picture.name).hasMatch())
            fail(QStringLiteral("picture name \"%1\" is not lowercase letters, digits and _").arg(picture.name));
        if (!seen.insert(picture.name).second)
            fail(QStringLiteral("picture \"%1\" is drawn twice").arg(picture.name));
        if (picture.image.isNull())
            fail(QStringLiteral("picture \"%1\" is empty").arg(picture.name));
    }
}

// A picture drawn with an alpha channel that covers every pixel is stored
// without one: the client decodes it straight into the pixmap's own format
// instead of decoding, scanning for transparency and copying (the table
// alone is 3 MB).
bool fullyOpaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

QByteArray encodePng(const QImage& source)
{
    const QImage converted = source.convertToFormat(
        fullyOpaque(source) ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    // A copy of the bare pixels: no text keys or colour space travel along.
    QImage image = QImage(converted.constBits(), converted.width(), converted.height(),
                          converted.bytesPerLine(), converted.format())
                       .copy();
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(0);  // strongest compression, a fixed setting
    if (!writer.write(image))
        fail(QStringLiteral("PNG encoding failed: %1").arg(writer.errorString()));
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("cannot write %1").arg(path));
}

QByteArray resourceList(const ArtList& pictures)
{
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/art\">\n";
    for (const ArtPicture& picture : pictures)
        qrc += "  <file>" + picture.name.toLatin1() + ".png</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    return qrc;
}

// Pictures that an earlier version drew and this one no longer does would
// otherwise linger in the folder (and on the contact sheet).
void removeStalePictures(QDir dir, const ArtList& pictures)
{
    std::set<QString> current;
    for (const ArtPicture& picture : pictures)
        current.insert(picture.name + QStringLiteral(".png"));
    for (const QString& file : dir.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        if (!current.count(file))
            dir.remove(file);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        fail(QStringLiteral("usage: mohe-artgen <output folder>"));
    checkFonts();

    ArtList pictures;
    drawTiles(pictures);
    drawButtons(pictures);
    drawDice(pictures);
    drawCompass(pictures);
    drawActionWords(pictures);
    drawPortraits(pictures);
    drawVideoArt(pictures);
    drawDesign(pictures);
    checkPictures(pictures);
    std::sort(pictures.begin(), pictures.end(),
              [](const ArtPicture& a, const ArtPicture& b) { return comesBefore(a.name, b.name); });

    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        fail(QStringLiteral("cannot create %1").arg(dir.path()));
    removeStalePictures(dir, pictures);
    for (const ArtPicture& picture : pictures)
        writeFile(dir.filePath(picture.name + QStringLiteral(".png")), encodePng(picture.image));
    writeFile(dir.filePath(QStringLiteral("art.qrc")), resourceList(pictures));
    return 0;
}

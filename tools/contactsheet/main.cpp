// Renders the generator's pictures into one review sheet.
//
//   mohe-contactsheet <art.qrc of the generator> <output PNG>

#include "ContactSheet.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QRegularExpression>

#include <cstdio>

// Exits with 2 on wrong usage and 1 when the list cannot be read, a picture cannot be loaded, or
// the sheet cannot be written.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mohe-contactsheet <art.qrc> <output.png>\n");
        return 2;
    }
    const QString qrcPath = QString::fromLocal8Bit(argv[1]);
    QFile qrc(qrcPath);
    if (!qrc.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mohe-contactsheet: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString list = QString::fromUtf8(qrc.readAll());
    // Picture files are looked up next to the resource list, wherever it is called from.
    const QString folder = QFileInfo(qrcPath).absolutePath();

    std::vector<SheetPicture> pictures;
    // Only entries of the generator's form are picked up; any other text in the list is skipped,
    // and their order does not matter since the sheet sorts them again.
    static const QRegularExpression entry(QStringLiteral("<file>([a-z0-9_]+)\\.png</file>"));
    for (auto it = entry.globalMatch(list); it.hasNext();) {
        const QString name = it.next().captured(1);
        QImage image(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (image.isNull()) {
            std::fprintf(stderr, "mohe-contactsheet: cannot load %s.png\n", qPrintable(name));
            return 1;
        }
        pictures.push_back({name, image});
    }

    // The format is fixed to PNG whatever extension the output name has.
    QImageWriter writer(QString::fromLocal8Bit(argv[2]), "png");
    writer.setQuality(0);
    if (!writer.write(renderContactSheet(pictures))) {
        std::fprintf(stderr, "mohe-contactsheet: %s\n", qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}

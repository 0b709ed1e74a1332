#include "common/PictureResources.h"

#include <QRegularExpression>

// The pictures are compiled into this library; a static library keeps them
// only when something refers to them, which this does. Registering twice is
// harmless. (Q_INIT_RESOURCE must be used outside any namespace.)
static void registerArtResources()
{
    Q_INIT_RESOURCE(art);
}

namespace {

const QString artFolder = QStringLiteral(":/art/");

// Design pictures are named by the code, but a name still only ever becomes
// a resource path through this set of characters.
bool isDesignName(const QString& name)
{
    static const QRegularExpression allowed(QStringLiteral("^[a-z0-9_]+$"));
    return allowed.match(name).hasMatch();
}

QPixmap cachedLoad(auto& cache, const auto& key, const QString& path)
{
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    QPixmap pixmap;
    // The format comes from the bytes, so a picture stored as JPEG loads too.
    if (!pixmap.load(path))
        return {};
    cache.emplace(key, pixmap);
    return pixmap;
}

}  // namespace

PictureResources::PictureResources()
{
    registerArtResources();
}

void PictureResources::InitResID(float scaleX)
{
    // Below full size the main buttons, except the two send pictures, use
    // their small versions 381-398.
    for (int i = 0; i < static_cast<int>(g_sResButton.size()); ++i)
        g_sResButton[i] = (scaleX == 1.0f || i < 2) ? 101 + i : 379 + i;
    for (int i = 0; i < static_cast<int>(g_sResPai.size()); ++i)
        g_sResPai[i] = 201 + i;
    for (int i = 0; i < static_cast<int>(g_sResOperation.size()); ++i)
        g_sResOperation[i] = 141 + i;
    for (int i = 0; i < static_cast<int>(g_sResDice.size()); ++i)
        g_sResDice[i] = 161 + i;
    // The chi action shows no word: 1500 names no picture, so loading it
    // leaves the word picture as it was.
    g_sResActWord[0] = 1500;
    for (int i = 1; i < static_cast<int>(g_sResActWord.size()); ++i)
        g_sResActWord[i] = 183 + i;
    for (int i = 0; i < static_cast<int>(g_sResFace.size()); ++i)
        g_sResFace[i] = i < 10 ? 191 + i : 391 + i;
    for (int i = 0; i < static_cast<int>(g_sResDlgButton.size()); ++i)
        g_sResDlgButton[i] = 130 + i;
    for (int i = 0; i < static_cast<int>(g_sResZhiNan.size()); ++i)
        g_sResZhiNan[i] = 126 + i;
    for (int i = 0; i < static_cast<int>(g_sResVideoFrame.size()); ++i)
        g_sResVideoFrame[i] = 870 + i;
    for (int i = 0; i < static_cast<int>(g_sResVideoIcon.size()); ++i)
        g_sResVideoIcon[i] = 850 + i;
    for (int i = 0; i < static_cast<int>(g_sResSmallDice.size()); ++i)
        g_sResSmallDice[i] = 600 + i;
}

bool PictureResources::LoadResPicture(int number, const QString& type, PictureTarget& target)
{
    if (type != QLatin1String("GIF"))
        return false;
    const QPixmap pixmap = picture(number);
    if (pixmap.isNull())
        return false;
    target.setPicture(pixmap, number);
    return true;
}

QPixmap PictureResources::picture(int number)
{
    if (number <= 0)
        return {};
    return cachedLoad(m_pictures, number, artFolder + QString::number(number) + QStringLiteral(".png"));
}

QPixmap PictureResources::design(const QString& name)
{
    if (!isDesignName(name))
        return {};
    return cachedLoad(m_design, name, artFolder + name + QStringLiteral(".png"));
}

#pragma once

#include "common/PictureTarget.h"

#include <QPixmap>
#include <QString>

#include <array>
#include <unordered_map>

// Loading a numbered picture into a target; the tile helpers and the windows
// depend on this, tests hand in a recording fake.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    virtual bool LoadResPicture(int number, const QString& type, PictureTarget& target) = 0;
};

// The client's numbered pictures (101-875), compiled in as resources, and the
// number tables that name them by role. Pictures are decoded once and cached.
class PictureResources final : public PictureSource {
public:
    PictureResources();

    // Fills the number tables; the small-screen button pictures are chosen when
    // scaleX is not exactly 1.0.
    void InitResID(float scaleX);

    // Puts picture `number` into target. False, with the target unchanged, when
    // there is no such picture (146, 149, 152, 155, 1500, ...) or type is not "GIF".
    bool LoadResPicture(int number, const QString& type, PictureTarget& target) override;

    // The decoded picture, or a null pixmap when the number has none.
    QPixmap picture(int number);
    // Unnumbered design artwork by name (table backgrounds, frame skin, ...);
    // a null pixmap when there is none.
    QPixmap design(const QString& name);

    std::array<int, 20> g_sResButton {};
    std::array<int, 180> g_sResPai {};
    std::array<int, 18> g_sResOperation {};
    std::array<int, 16> g_sResDice {};
    std::array<int, 8> g_sResActWord {};
    std::array<int, 20> g_sResFace {};
    std::array<int, 8> g_sResDlgButton {};
    std::array<int, 4> g_sResZhiNan {};
    std::array<int, 6> g_sResVideoFrame {};
    std::array<int, 13> g_sResVideoIcon {};
    std::array<int, 6> g_sResSmallDice {};

private:
    std::unordered_map<int, QPixmap> m_pictures;
    std::unordered_map<QString, QPixmap> m_design;
};

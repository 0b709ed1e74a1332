/*
 * Provides deterministic value noise and the wood and felt textures built on it. lattice hashes an
 * integer point and a seed to a value in 0..1. noise blends the four surrounding lattice values
 * smoothly, and fractal sums octaves of noise. feltTexture and walnutAt mix two fixed colours by a
 * t built from these. walnutTexture maps image pixels onto walnutAt in either grain direction. The
 * same inputs always give the same output.
 */
#include "DesignTexture.h"

#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace design {

double lattice(int x, int y, std::uint32_t seed)
{
    // The unsigned products wrap modulo 2^32, and negative coordinates convert to uint32 by
    // wrapping too, so every integer point gets a hash.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits divided by 65535 give a value from 0 to 1 inclusive.
    return (h & 0xffff) / 65535.0;
}

double noise(double x, double y, std::uint32_t seed)
{
    const double fx0 = std::floor(x), fy0 = std::floor(y);
    const int ix = int(fx0), iy = int(fy0);
    const double fx = x - fx0, fy = y - fy0;
    // The smoothstep weight is 3f² − 2f³, which is 0 and 1 at the cell corners with zero slope.
    // For example, fx 0.25 gives 0.15625. The result is a blend of lattice values, so it stays in
    // 0..1.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = lattice(ix, iy, seed) * (1 - sx) + lattice(ix + 1, iy, seed) * sx;
    const double bottom = lattice(ix, iy + 1, seed) * (1 - sx) + lattice(ix + 1, iy + 1, seed) * sx;
    return top * (1 - sy) + bottom * sy;
}

// Each octave doubles the frequency, halves the weight and offsets the seed by 131·i. Dividing by
// the total weight, 1.75 for three octaves, keeps the sum in 0..1. octaves must be at least 1,
// otherwise total stays 0.
double fractal(double x, double y, std::uint32_t seed, int octaves)
{
    double sum = 0.0, weight = 1.0, total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += noise(x, y, seed + std::uint32_t(i) * 131u) * weight;
        total += weight;
        x *= 2.0;
        y *= 2.0;
        weight *= 0.5;
    }
    return sum / total;
}

QImage feltTexture(QSize size, double grainScale, std::uint32_t seed)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QColor deep(16, 78, 46), bright(34, 120, 72);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double dx = x / grainScale, dy = y / grainScale;
            // Broad clouds where the nap lies differently, then the fine fuzz
            // of the fibres at the scale of single pixels.
            const double cloud = fractal(dx / 90.0, dy / 90.0, seed, 3) - 0.5;
            // Adding 0.37·dy to x tilts the nap diagonally.
            const double nap = noise(dx / 7.0 + 0.37 * dy / 7.0, dy / 3.0, seed + 17) - 0.5;
            // fuzz and speck use raw pixel coordinates, not grainScale, so the finest detail stays
            // one pixel in size at any scale.
            const double fuzz = noise(x / 1.3, y / 1.3, seed + 29) - 0.5;
            const double speck = lattice(x, y, seed + 41) - 0.5;
            const double t = std::clamp(0.5 + cloud * 0.32 + nap * 0.10 + fuzz * 0.16 + speck * 0.08, 0.0, 1.0);
            line[x] = paint::mix(deep, bright, t).rgb();
        }
    }
    return image;
}

QColor walnutAt(double along, double across, std::uint32_t seed)
{
    // Growth rings cut lengthwise: broad bands that wander slowly along the
    // board, with darker late wood at each ring's edge.
    const double warp = fractal(along * 0.0035, across * 0.018, seed, 3) * 26.0 +
                        noise(along * 0.02, across * 0.2, seed + 3) * 0.8;
    // Scaling by 0.075 gives one ring about every 13.3 across units. ring is the position within
    // the current ring, and width, between 0.55 and 0.95, is drawn per ring from lattice.
    const double position = (across + warp) * 0.075;
    const double ring = position - std::floor(position);
    const double width = 0.55 + 0.4 * lattice(int(std::floor(position)), 0, seed + 5);
    const double rise = std::clamp((ring - (1.0 - width)) / (width - 0.18), 0.0, 1.0);
    const double fall = std::clamp((1.0 - ring) / 0.18, 0.0, 1.0);
    // late peaks near the ring's end. For example, with width 0.75 and ring 0.9, rise clamps to 1
    // and fall is 0.556, giving late about 0.58, so t drops by about 0.27.
    const double late = rise * rise * (3 - 2 * rise) * (fall * fall * (3 - 2 * fall));
    const double fibre = noise(along * 0.18, across * 1.6, seed + 7) - 0.5;
    const double pore = lattice(int(std::floor(along * 0.35)), int(std::floor(across)), seed + 13);
    const double tone = fractal(along * 0.003, across * 0.012, seed + 11, 2) - 0.5;
    double t = 0.70 - late * 0.46 + fibre * 0.16 + tone * 0.40;
    // Cells of about 2.9 along by 1 across are darkened by 0.1 when their hash exceeds 0.95.
    if (pore > 0.95)
        t -= 0.10;
    return paint::mix(QColor(44, 20, 9), QColor(132, 74, 36), std::clamp(t, 0.0, 1.0));
}

// Grain::Down swaps the arguments so that along runs vertically. Pixel coordinates are divided by
// grainScale.
QImage walnutTexture(QSize size, Grain grain, double grainScale, std::uint32_t seed, QRect area)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // A default QRect is null, so it means the whole image. Otherwise only the part of area inside
    // the image is computed, and the rest stays transparent.
    const QRect fill = area.isNull() ? image.rect() : area.intersected(image.rect());
    for (int y = fill.top(); y <= fill.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = fill.left(); x <= fill.right(); ++x) {
            const double dx = x / grainScale, dy = y / grainScale;
            line[x] = (grain == Grain::Across ? walnutAt(dx, dy, seed) : walnutAt(dy, dx, seed)).rgb();
        }
    }
    return image;
}

}  // namespace design

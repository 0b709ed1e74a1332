#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>

// Textures of the design artwork: felt and polished wood, computed pixel by
// pixel from fixed seeds so every run paints the same grain.
namespace design {

// A hashed lattice value in [0, 1].
double lattice(int x, int y, std::uint32_t seed);
// Smoothly interpolated value noise in [0, 1].
double noise(double x, double y, std::uint32_t seed);
// Several octaves of noise, each half the size of the one before, in [0, 1].
double fractal(double x, double y, std::uint32_t seed, int octaves);

// Table felt; grainScale is the picture's size relative to the 1024 x 768
// table, so the mottling keeps its proportions on the small table.
QImage feltTexture(QSize size, double grainScale, std::uint32_t seed);

enum class Grain { Across, Down };

// Dark polished walnut whose grain runs across (left to right) or down.
QColor walnutAt(double along, double across, std::uint32_t seed);
// Only the pixels inside area are computed; the rest stays transparent.
QImage walnutTexture(QSize size, Grain grain, double grainScale, std::uint32_t seed, QRect area = {});

}  // namespace design

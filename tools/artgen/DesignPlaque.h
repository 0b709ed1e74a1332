#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

// The parts the badges are built from, so they all share one look: lacquer
// plaques edged in gold, dark wells where the window prints a number, and
// gold lettering.
namespace plaque {

enum class Lacquer { Red, Brown };

void body(QPainter& p, const QRectF& rect, double radius, Lacquer lacquer = Lacquer::Red);
// A sunken field for a green number or letter drawn by the window.
void well(QPainter& p, const QRectF& rect, double radius);
void goldText(QPainter& p, const QString& text, const QFont& font, const QRectF& box, double lineGap = 0.0);

}  // namespace plaque

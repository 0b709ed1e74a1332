#pragma once

#include "common/Motion.h"
#include "ui/TableControls.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <array>

// The props controls of the table: the treasure-box images ImgProp(0..14) and
// the label LbProp, created on Pic1 the first time they are needed; Bank and
// Proponeself belong to the table layout.
class PropControls {
public:
    static constexpr int kBoxes = 15;
    // LbProp's design font size in points ("宋体" bold).
    static constexpr double kLabelPoints = 15;

    explicit PropControls(TableControls& controls);

    TableItem& LbProp();
    // Element 0 always exists; 1..14 once created.
    TableItem& ImgProp(int index);
    bool created() const { return m_created; }
    // Elements 1..14, hidden and disabled.
    void createBoxes();
    // The created elements gone, element 0 hidden and disabled.
    void removeBoxes();

    void placeBox(int k, int left, int top, int width, int height, const QImage& picture, bool clickable);
    int boxIndex(const TableItem* item) const;

private:
    TableControls& m_c;
    TableItem* m_label = nullptr;
    std::array<TableItem*, kBoxes> m_boxes {};
    bool m_created = false;
};

// A table item as something a slide moves.
class ItemMover final : public Movable {
public:
    explicit ItemMover(TableItem& item) : m_item(item) {}
    bool moveTo(double left, double top) override;

private:
    TableItem& m_item;
};

/*
 * Creates the props label and treasure-box items lazily on Pic1 and keeps pointers to them; box 0
 * is the template the other fourteen are copied from, and removal only hides and disables items,
 * so a later createBoxes reuses them.
 */
#include "social/props/PropControls.h"

#include <QPixmap>

namespace {
// LbProp's design colour &H00C00000: dark blue.
const QColor kLabelBlue(0, 0, 0xC0);
}

PropControls::PropControls(TableControls& controls) : m_c(controls)
{
}

// The first call adds the label hidden, bold Song type at kLabelPoints in dark blue; later calls
// return the same item.
TableItem& PropControls::LbProp()
{
    if (m_label == nullptr) {
        m_label = &m_c.Pic1->addItem(QStringLiteral("LbProp"), TableItem::Kind::Label);
        m_label->setFont(SongFont(kLabelPoints, true));
        m_label->setForeColor(kLabelBlue);
        m_label->setVisible(false);
    }
    return *m_label;
}

TableItem& PropControls::ImgProp(int index)
{
    if (m_boxes[0] == nullptr) {
        m_boxes[0] = &m_c.Pic1->addItem(QStringLiteral("ImgProp"), TableItem::Kind::NaturalPicture);
        m_boxes[0]->setCustomPointer(true);
        m_boxes[0]->setVisible(false);
    }
    // Out-of-range indexes and boxes not yet copied fall back to box 0, so callers always get a
    // real item: ImgProp(20) and ImgProp(-1) both return box 0.
    if (index < 0 || index >= kBoxes)
        return *m_boxes[0];
    TableItem* item = m_boxes[static_cast<std::size_t>(index)];
    return item != nullptr ? *item : *m_boxes[0];
}

void PropControls::createBoxes()
{
    TableItem& first = ImgProp(0);
    first.setVisible(false);
    first.setEnabled(false);
    for (int k = 1; k < kBoxes; ++k) {
        auto& slot = m_boxes[static_cast<std::size_t>(k)];
        if (slot == nullptr)
            slot = &first.copyAs(QStringLiteral("ImgProp(%1)").arg(k));
        slot->setVisible(false);
        slot->setEnabled(false);
    }
    m_created = true;
}

void PropControls::removeBoxes()
{
    // The items stay on Pic1 for the next start; removed means out of sight
    // and out of reach.
    for (TableItem* item : m_boxes) {
        if (item != nullptr) {
            item->setVisible(false);
            item->setEnabled(false);
        }
    }
    m_created = false;
}

void PropControls::placeBox(int k, int left, int top, int width, int height, const QImage& picture, bool clickable)
{
    TableItem& box = ImgProp(k);
    box.setRect(QRectF(left, top, width, height));
    box.setPicture(QPixmap::fromImage(picture), 0);
    box.setVisible(true);
    box.setEnabled(clickable);
    box.toFront();
}

int PropControls::boxIndex(const TableItem* item) const
{
    for (int k = 0; k < kBoxes; ++k) {
        if (item != nullptr && m_boxes[static_cast<std::size_t>(k)] == item)
            return k;
    }
    return -1;
}

bool ItemMover::moveTo(double left, double top)
{
    m_item.setLeft(left);
    m_item.setTop(top);
    return true;
}

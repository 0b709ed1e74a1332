#pragma once

#include "ui/TableItem.h"

#include <array>
#include <cstddef>

// Where `item` stands in a control array of the design: -1 when it is none
// of them (or no item at all).
template <std::size_t N>
int IndexOfItem(const std::array<TableItem*, N>& items, const TableItem* item)
{
    if (item == nullptr)
        return -1;
    for (std::size_t i = 0; i < N; ++i) {
        if (items[i] == item)
            return static_cast<int>(i);
    }
    return -1;
}

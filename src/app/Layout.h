#pragma once

#include "app/AppState.h"
#include "common/PictureResources.h"
#include "common/TableState.h"
#include "ui/TableControls.h"

#include <array>

// What the two start-up layouts need: the controls, the fixed scale and the
// numbered pictures with their number tables.
struct LayoutContext {
    TableControls& c;
    QWidget& mainForm;
    float g_fScaleX;
    float g_fScaleY;
    PictureSource& pictures;
    const std::array<int, 20>& g_sResButton;
    const std::array<int, 18>& g_sResOperation;
    const std::array<int, 16>& g_sResDice;

    bool smallScreen() const { return g_fScaleX < 1.0f; }
    double sx(double designX) const { return designX * g_fScaleX; }
    double sy(double designY) const { return designY * g_fScaleY; }
};

// The seats and the button bar; calls LayoutPlayerInfo. Sets the bar's
// buttons up and the table's flags to a table not yet playing.
void LayoutTable(LayoutContext& ctx, AppState& app, TableSeating& seating, HandInPlay& play);
void LayoutPlayerInfo(LayoutContext& ctx);
// The middle of the table and the chat corner; clears the seats' wealth
// multiples.
void LayoutPlayArea(LayoutContext& ctx, TableSeating& seating);

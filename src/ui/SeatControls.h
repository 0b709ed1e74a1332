#pragma once

#include "ui/TableControls.h"

// Control changes that several of the window's session adapters make the
// same way: the controls of one screen position, the countdown and the
// wealth label. Positions outside 0..3 change nothing.
namespace seatcontrols {

bool ValidPosition(int position);

// The ready mark OK(p): shown in front, or hidden.
void SetReadyMark(TableControls& c, int position, bool shown);
bool ReadyMarkShown(const TableControls& c, int position);

// An emptied position: ready mark hidden, portrait Tou(p) without picture,
// Nid(p), Cash(p) and Level(p) without caption.
void ClearSeat(TableControls& c, int position);

// Number shows the seconds in green; Number and Time_Img shown in front.
void ShowCountdown(TableControls& c, int seconds);
// Number shows the seconds, red from 5 down, green above.
void ShowCountdownSecond(TableControls& c, int seconds);

// The wealth label lbwealth with its picture Imgwealth.
void SetWealthShown(TableControls& c, bool shown);

}  // namespace seatcontrols

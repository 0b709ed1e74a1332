#pragma once

#include "table/HandContext.h"

#include <QString>

// What the watcher's displays share: the checks that turn a frame the table
// cannot show into a dropped frame, and the wall cursor.
namespace watch {

inline constexpr int kPicturesPerView = 36;

// Logs that the frame of `who` was dropped, and why.
void drop(const char* who, const QString& why);

// Whether slots first..last all lie within a seat's eighteen.
bool slotsInside(int first, int last);

// The image the next dealt or drawn tile takes; the wall cursor moves on.
int takeWallImage(HandContext& ctx);

// The whole record of slot `from` copied into slot `to` (both inside).
void copySlot(CustomInfo& c, int to, int from);

PaiInfo& slot(CustomInfo& c, int s);

}  // namespace watch

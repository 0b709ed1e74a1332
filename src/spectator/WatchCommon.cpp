/*
 * Shared helpers for the watcher's displays: logging a dropped frame, checking a slot range, and
 * handing out wall images from a cursor that wraps around the wall.
 */
#include "spectator/WatchCommon.h"

#include "common/Constants.h"
#include "platform/DebugLog.h"

namespace watch {

void drop(const char* who, const QString& why)
{
    debuglog::line(QStringLiteral("%1: frame dropped, %2").arg(QLatin1String(who), why));
}

bool slotsInside(int first, int last)
{
    return first >= 0 && last < SEAT_SLOTS && first <= last;
}

int takeWallImage(HandContext& ctx)
{
    TableSeating& s = ctx.seating;
    if (s.g_iWallPos < 0 || s.g_iWallPos >= TileScene::kWallImages) {
        debuglog::line(QStringLiteral("watch: wall position %1 brought into the wall").arg(s.g_iWallPos));
        // The double modulo also wraps negative positions into the wall: with N images, -1 becomes
        // N-1 and N+2 becomes 2.
        s.g_iWallPos = static_cast<std::int16_t>(((s.g_iWallPos % TileScene::kWallImages) + TileScene::kWallImages)
            % TileScene::kWallImages);
    }
    const int img = ctx.scene.TakeImage(s.g_iWallPos);
    // After the last image the cursor goes back to 0, so tiles keep coming from around the wall.
    s.g_iWallPos = static_cast<std::int16_t>((s.g_iWallPos + 1) % TileScene::kWallImages);
    return img;
}

PaiInfo& slot(CustomInfo& c, int s)
{
    return c.Pai[static_cast<std::size_t>(s)];
}

void copySlot(CustomInfo& c, int to, int from)
{
    slot(c, to) = slot(c, from);
}

}  // namespace watch

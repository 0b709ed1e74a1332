/*
 * Writes any non-empty reason and a no-hall line to stderr, then ends the process with status 1.
 */
#include "net/EndWithoutHall.h"

#include "net/SessionContext.h"
#include "platform/Warning.h"

void EndWithoutHall(SessionContext& ctx, const QString& reason)
{
    if (!reason.isEmpty())
        WarnOnStderr(reason);
    WarnOnStderr(QStringLiteral("no game hall window to hand the screen back to; ending with status 1"));
    ctx.svc.exit.endNow(kExitConnectionFailed);
}

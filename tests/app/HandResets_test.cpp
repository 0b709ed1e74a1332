#include "ClientFixture.h"

#include "app/TableAssembly.h"
#include "common/Constants.h"
#include "support/ServerSessionProbe.h"
#include "support/TableAssemblyProbe.h"

#include <gtest/gtest.h>

namespace {

// Faults mended: the table's clearing left a drawn hand marked, so the next
// hand's end could be taken for a drawn one; the seat records' reset left the
// hand in progress (the session ends it wherever it resets the seats).
TEST(HandResets, TheTablesClearingAndTheSeatResetClearTheSessionsHandFlags)
{
    OwnClient o;
    ASSERT_TRUE(o.started);
    TableAssemblyProbe own(*o.client.assembly());

    o.client.state.g_bDrawnHand = true;
    own.hand().ClearTable();
    EXPECT_FALSE(o.client.state.g_bDrawnHand);

    for (bool wholeClearing : {false, true}) {
        own.session().BeginHand();
        o.client.state.g_bDrawnHand = true;
        if (wholeClearing)
            own.session().ClearTableForNextHand(SessionControl::Stake::Keep);
        else
            own.session().ReturnToIdle();
        EXPECT_FALSE(own.session().InHand()) << wholeClearing;
        EXPECT_FALSE(o.client.state.g_bDrawnHand) << wholeClearing;
    }
}

// A restored table is a hand in progress, for a reconnected player and for a
// watcher alike, whether or not the client was in a hand before the header.
TEST(HandResets, ARestoreHeaderLeavesTheRestoredHandInProgress)
{
    for (bool watcher : {false, true}) {
        for (bool inHandBefore : {false, true}) {
            OwnClient o;
            ASSERT_TRUE(o.started);
            TableAssemblyProbe own(*o.client.assembly());
            o.client.state.g_bWatchMode = watcher;
            if (inHandBefore)
                own.session().BeginHand();
            CmdRec header;
            header.Cmd = CMD_RESTORE_TABLE;
            header.Seat = 2;
            header.value = {3, 5, 0x29, 0x13};
            ServerSessionProbe(own.session()).dispatcher().HandleCommand(header, Frame {});
            EXPECT_TRUE(own.session().InHand()) << watcher << inHandBefore;
        }
    }
}

}  // namespace

#pragma once

#include "claims/ShowAction.h"
#include "support/Recorders.h"
#include "table/HandFixture.h"

#include <vector>

// A dealt hand on the real hand cycle with the claim display over the same
// scene. Own tiles (13, the left seat deals) sort to:
//   slot 4..7  0x81 0x82 0x83 0x84   slot 8, 9  0x85 0x85
//   slot 10, 11 0x41 0x41            slot 12..16 0x43 0x44 0x45 0x46 0x47
class MeldFixture : public HandFixture {
protected:
    static inline const std::vector<std::int16_t> kOwnTiles = {0x43, 0x81, 0x85, 0x41, 0x44, 0x82, 0x45, 0x85,
                                                               0x46, 0x83, 0x41, 0x47, 0x84, 0x11};

    void deal(int dealer = POS_LEFT, std::vector<std::int16_t> own = kOwnTiles)
    {
        startHand(dealer);
        dealAll(dealer, own);
        sound.played.clear();
        for (UserInfo& u : state.g_UserInfo) {
            u.VoiceLang = QStringLiteral("00");
            u.VoiceKind = QStringLiteral("10");
            u.Sex = 1;
            u.VoiceSet = 3;
        }
    }

    // Another seat discards `code`; it lies face up in the middle.
    int discard(int position, std::int16_t code)
    {
        cycle.ShowDiscard(seatOf(position), code, 0);
        return state.g_iLastDiscardImg;
    }

    void show(int action, int position, ClaimTiles tiles, std::int16_t byte22 = 0)
    {
        display.ShowAction(static_cast<std::int16_t>(action), seatOf(position), tiles, byte22);
    }

    int img(int position, int slot) const
    {
        return state.custom[static_cast<std::size_t>(position)].Pai[static_cast<std::size_t>(slot)].Img;
    }

    std::vector<int> images(int position, int from, int to) const
    {
        std::vector<int> out;
        for (int k = from; k <= to; ++k)
            out.push_back(img(position, k));
        return out;
    }

    CallLog log;
    RecordingTableBoards boards {log};
    ClaimDisplay display {state, {state, state, state, state}, scene, t.services, sound, boards};
};

#pragma once

#include "common/Constants.h"
#include "common/Frame.h"

#include <QString>

#include <array>
#include <cstdint>

// The shared table state: the records every subsystem reads and the switches
// read everywhere. Fields keep their established names. Subsystems keep their
// own working state in their own folders; what several of them share lives here.

// One tile slot of a seat.
struct PaiInfo {
    std::int16_t Kind = 0;  // 0 empty, 1 concealed, 2 chi, 3 peng, 4 exposed kong, 5 concealed kong, 6 set out
    std::int16_t Code = 0;  // tile code, 0 none
    std::int16_t Img = -1;  // tile image showing the slot, -1 none
    bool operator==(const PaiInfo&) const = default;
};

// One seat record, indexed by screen position.
struct CustomInfo {
    QString Account;
    double HandWin = 0;  // coins won or lost in the hand (64-bit on the wire)
    std::uint8_t Seat = 0;  // one-hot seat bit
    std::int16_t IsZhuang = 0;
    std::int16_t DiscardX = 0;
    std::int16_t DiscardY = 0;
    std::int16_t DiscardRowX = 0;
    std::int16_t DiscardRowY = 0;
    std::int16_t HandX = 0;
    std::int16_t HandY = 0;
    std::array<PaiInfo, SEAT_SLOTS> Pai {};
    std::int16_t MeldEnd = 0;
    std::int16_t HandStart = 0;
    std::int16_t HandCount = 0;
    std::int16_t HongZhongOut = 0;
    std::int16_t WildTileOut = 0;
    bool operator==(const CustomInfo&) const = default;
};

// One player record, indexed by screen position.
struct UserInfo {
    QString NickName;
    QString Face;
    std::uint8_t Sex = 0;  // 1 male, 0 female
    QString Place;
    double Points = 0;
    double Credit = 0;
    double Gold = 0;
    double Extra1 = 0;
    QString LevelTitle;
    double Extra2 = 0;
    double Extra3 = 0;
    double Extra4 = 0;
    std::int32_t LoginCount = 0;
    std::int32_t DropCount = 0;
    std::int32_t WinCount = 0;
    std::int32_t LoseCount = 0;
    QString Account;
    QString NameTag;
    QString VoiceLang;
    QString VoiceKind;
    std::uint8_t VoiceSet = 0;
    std::int16_t ShowHand = 0;
    double UserNo = 0;
    bool operator==(const UserInfo&) const = default;
};

// One score-board column.
struct ScoreHead {
    QString NickName;
    QString PicIndex;
    bool operator==(const ScoreHead&) const = default;
};

// The records below name their writers above them; everyone else reads them
// through a const reference to the whole state. TableState joins them so
// that every field keeps its established name.

// Seat and player records by screen position. Writers: the player-info,
// leaving and seating commands (accounts, players), the hand cycle, the claim displays
// and the watcher's view (tile slots), the player's claims and discard (own
// slots); the ready button clears the seat bits when seats are shuffled; the
// hand-flow, hand-result and restore commands (dealer marks, hand wins, level
// titles, restored slots); the session (coin frames, seat bits at the ready
// countdown and the table's reset); the settlement (players' totals, hand
// wins); start-up (the own seat).
struct SeatRecords {
    std::array<CustomInfo, 4> custom {};
    std::array<UserInfo, 4> g_UserInfo {};
};

// Switches of the command line, the settings and the window. Writers:
// start-up and the window's resize (boss key, turn length, time-outs), the
// settings dialog, the key handler; the session sets the turn length and
// counts time-outs; the player's answer to an offer clears the count, the
// ready button the start-button switch; the session clears the video mark at
// a reset; the player-info commands and the props bridge set the props
// state, the bridge its start (g_bPropReady); the video chat g_bHasVideo.
struct Switches {
    // Layout scale, fixed once at start-up.
    float g_fScaleX = 1.0f;
    float g_fScaleY = 1.0f;

    // Switches read everywhere.
    bool g_bWatchMode = false;
    bool g_bAutoPlay = false;
    bool g_bSoundOn = true;
    bool g_bMusicOn = true;
    bool g_bSystemSoundOn = true;
    bool g_bHasVideo = false;
    std::int16_t g_iPropState = -1;  // -1 unavailable, 0 off, 1 loaded, 2 loaded with treasure boxes
    // The plug-in has started: the main tick runs its plug-in step.
    bool g_bPropReady = false;

    // From the hall's command line.
    QString g_sHallTitle;

    // Switches of the window and the command line that the session reads.
    bool g_bBossKey = false;
    bool g_bVideoOn = false;
    std::int16_t g_iPropAllowed = 0;
    std::int16_t g_iTimeouts = 0;
    bool g_bStartButton = true;
    // Length of a turn countdown in seconds: start-up, the login reply, the
    // boss key and the window's restore set it.
    std::int16_t g_iTurnSeconds = 8;
};

// The table's seating and session bookkeeping, the bar's chat line and the
// countdown. Writers: the seating, player-info and table-state commands; the
// main tick runs the countdown; the player's answer resets it; the ready
// button holds its bar button and takes the shuffle marks; the hand cycle and
// the watcher's view move the wall cursor; the seat reset clears the names;
// the hand-flow, hand-result, leaving, chat and restore commands; the
// session's parts (countdowns, login, leaving, frame hold); the settlement
// (session totals); the layout (buttons, start flags); start-up (counts).
struct TableSeating {
    // Wealth multiple of each seated player, 0 for none.
    std::array<std::int32_t, 4> g_lSeatWealthMultiple {};

    // Seating and roster, shared by the hand flow, the roster, the restore
    // and the table display.
    std::array<QString, 4> g_sSeatName {};  // account names of the name frames, by seat index
    std::int16_t g_iSeatFrameCount = 0;     // name, player-info or restore frames of the current group
    std::int16_t g_iOthersSeated = 0;       // players placed by seatless player-info frames; 3 = table full
    std::int32_t isWealthMutiple = 0;       // wealth multiple of the last player-info frame
    std::array<ScoreHead, 4> g_ScoreHead {};
    std::int16_t g_iHandStarted = 0;        // a hand has started since the login reply
    std::int32_t juNum = 0;                 // hands played at this table
    std::array<double, 4> g_dSessionTotal {};  // coins won or lost since the login reply, by position
    bool g_bGameOver = false;               // the continue button leaves instead of sending ready
    bool g_bReadyArmed = false;             // the next player-left or round-over notice starts the ready countdown
    bool g_bTablePlaying = false;           // play has begun at this table
    bool g_bPropResetArmed = false;         // the plug-in is re-initialised once when a player leaves
    bool g_bShuffleOn = false;              // seat shuffling is on at this table
    bool g_bShuffleAsked = false;
    bool g_bShuffleShown = false;
    std::array<QString, 4> g_sShuffleText {};  // the shuffle panel's animation texts, set at start-up
    // Set by the name frames: the player-info frames that follow are counted
    // towards the seat-wind draw.
    bool g_bSeatingPending = false;
    // Chat: the line waiting to go out (SendCommand empties it) and the chat
    // button's remaining blink steps.
    QString g_sChatSend;
    std::int16_t g_iChatBlinks = 0;
    std::array<bool, 9> g_bAnNiuDown {};    // bar buttons held (ignoring clicks)
    std::int16_t g_iCountdown = 0;          // turn or ready countdown, seconds

    // Wall cursor and end over the 72 tile images; the dealer seat bit and the
    // dice of the last restore header (the spectator seat-up reads them).
    std::int16_t g_iWallPos = 0;
    std::int16_t g_iWallEnd = 0;
    std::uint8_t g_yRestoreDealer = 0;
    std::array<std::int16_t, 2> g_iRestoreDice {};
};

// The hand in play. Writers: the hand-flow commands, the hand cycle, and the
// tile displays over it (claims, the player's discard, the watcher's view):
// tile sizes, the last discard's image, set-out images; the hand-result,
// table-state and restore commands; the session's frame hold and table reset
// (props phase); the window's layout (start flags); start-up (no hand, no last
// discard).
struct HandInPlay {
    // The wild tile of the hand; -1 while the hand is dealt.
    std::int16_t g_iWildTile = -1;

    // Hand in play, shared by the hand-flow commands, the window's layout and
    // tooltips, and the tile and claim displays.
    bool g_bHandInPlay = false;       // from the hand start to its first result frame
    std::int16_t g_bDiceDouble = 0;   // dice doubling byte of the hand start; the dice tooltips read it
    // End of hand: the plug-in's score information awaited (phase 1) or shown
    // (phase 2); a player left meanwhile.
    std::int16_t g_iPropPhase = 0;
    bool g_bPropExitPending = false;
    bool g_bKeepLastDiscard = false;
    std::int16_t g_iLastDiscardImg = -1;
    // Tiles seen on the table by suit index 0..3 and rank 1..9 (rank 0 unused).
    std::array<std::array<std::int16_t, 10>, 4> g_iSeen {};
    std::array<std::int16_t, 4> g_iTileWidth {};
    std::array<std::int16_t, 4> g_iTileHeight {};
    // Images of the red dragons (0..3) and wild tiles (4..7) set out, by position.
    std::array<std::array<std::int16_t, 8>, 4> g_iSetOutImg {};
};

// The own seat's claim offer. Writers: the hand-flow commands (the offer
// frame) and the claims subsystem (what the player does with it); the hand
// cycle's resets and wall build clear the marks of the last hand; the turn
// countdown marks its time-out.
struct OwnClaimOffer {
    // The claim offer of the own seat, from the offer frame until the player
    // acts or the countdown ends; and what the last confirmed claim carried.
    std::array<std::int16_t, 5> g_iOperationOffer {};
    std::int16_t g_iOfferMask = 0;
    // Every action bit of the last offer, chi included.
    std::int16_t g_iOfferBits = 0;
    std::uint8_t g_yHuOffered = 0;
    std::int16_t g_iOfferState = 0;  // 0 open, 1 acted, 2 being acted on, 3 timed out
    bool g_bActionSent = false;
    bool g_bMyDiscard = false;
    bool g_bOfferArrived = false;
    bool g_bBaoJiao = false;
    std::int16_t g_iActionExtra = 0;
    std::array<std::uint8_t, 3> g_iHuSeat {};
    std::int16_t g_iKaiGangPos = 0;

    // The player's choice on the offer: the own hand slots of the kong
    // candidates and the chi pairs in picture order; element 0 (and 1 for a
    // chi) finally holds the chosen one, which the own meld layouts take.
    std::array<std::int16_t, 10> g_iGangSlot {};
    std::array<std::int16_t, 6> g_iChiSlot {};
};

// Hu tables. Writers: the hand-result commands and the settlement (hand
// units); the hand cycle's seat reset and wall build clear them; the results
// subsystem reads.
struct HuTables {
    // Hu tables of the current hu event, by screen position. Item amounts and
    // the unit are wider than on the wire: the server's sizes are unsigned.
    static constexpr int kHuItems = 17;
    static constexpr int kHuLogRows = 5;
    std::array<double, 4> g_dHandUnits {};
    std::array<std::array<std::int32_t, kHuItems>, 4> g_iCurHuItem {};
    std::array<std::array<std::int16_t, 4>, 4> g_iHuTypeFlag {};
    std::array<std::array<std::int16_t, 2>, 4> check_Pig {};
    std::array<std::array<std::int32_t, 4>, 4> g_lJiaoTypeFlag {};
    std::array<std::int16_t, 4> g_iSeatBaoJiao {};
    std::array<std::int16_t, 4> g_iGuiCount {};
    std::int64_t g_lUnitGold = 0;
    std::array<std::array<std::int32_t, 2>, 4> g_iChaJiao {};
    std::array<std::array<std::array<std::int32_t, kHuItems>, 4>, kHuLogRows> g_iHuItemLog {};
    std::int16_t g_vHuLogCount = 0;
    // Frames of the current hu-detail or hand-result group (the two share it).
    std::int16_t g_iResultFrames = 0;
};

// Hand results. Writer: the hand-result commands; the seat reset clears the
// subtotals.
struct HandResultTotals {
    // Hand results, by screen position.
    std::array<double, 4> g_lSubTotal {};
    std::array<std::uint8_t, 4> g_yCapped {};
    std::int16_t g_iFeePercent = 0;
    QString g_sFeeText;
};

// Table restore. Writer: the restore commands; the spectator view reads, and
// counts the images its restored seats and piles take in g_iRebuildCount.
struct RestoreRecord {
    // Table restore: images taken by restores, the budget and shift of the
    // current group, the discards of each position, the indicator tile.
    std::int32_t g_iRebuildCount = 0;
    std::int16_t g_iRebuildLimit = 0;
    std::int16_t g_iRebuildShift = 0;
    std::array<std::int16_t, 4> g_iRebuildDiscards {};
    std::int16_t g_vIndicatorTile = 0;
    std::int16_t g_iIndicatorImg = -1;
    bool g_bWatchReady = false;
};

// Tile display of the hand in play: deal, piles, last discard, reveal.
// Writers: the hand cycle, the claim displays, the watcher's view and the
// player's claims and discard; the results' notices and settlement (hu
// marks); the session, as it builds a command's frame (the ready-hand mark
// sent); start-up (no blink).
struct TileDisplay {
    // Hand cycle and tile display: the deal, the piles, the last discard and
    // the reveal of the hand in play.
    static constexpr int kRevealRows = 3;  // positions 1..3
    // Tiles one seat can discard in a hand is bounded by the tiles in play;
    // 144 leaves room beyond the whole set, so the list never overflows.
    static constexpr int kMaxSeatDiscards = 144;
    std::int16_t g_bNormalDraw = -1;     // 0 from a kong display until its replacement tile is laid
    std::int16_t g_iDealStep = 0;        // single-tile deliveries this hand; the fifth ends the deal
    bool g_bFreshPeng = false;
    // The tile of the fresh peng whose fourth stays in the own hand (the kong
    // choice leaves it out once); written with g_bFreshPeng.
    std::int16_t g_iFreshPengTile = 0;
    std::int16_t g_iLastDiscardCode = 0;
    std::uint8_t g_yDiscarderPos = 0;
    // Where the last discard lies in its pile: the discarder's DiscardX and
    // DiscardY before it was filed.
    std::int16_t g_vSavedDiscardX = 0;
    std::int16_t g_iSavedDiscardY = 0;
    std::array<std::int16_t, kMaxSeatDiscards> g_iRightDiscardImg {};
    std::int16_t g_iRightDiscardCount = 0;
    std::int16_t g_iDiscardBlinks = 0;
    std::int16_t g_iBlinkedImg = -1;
    std::int16_t g_iWinnerPos = -1;
    std::array<std::int16_t, 4> g_iIsHu {};
    bool g_bBaoJiaoSent = false;
    // Revealed codes of positions 1..3 and how many of them arrived; the count
    // is kept apart so that a revealed 0 is still a tile counted.
    std::array<std::array<std::int16_t, SEAT_SLOTS>, kRevealRows> g_iRevealTable {};
    std::array<std::int16_t, kRevealRows> g_iRevealCount {};
};

// Hu and kong tallies of the hand in play. Writers: the hu and kong notices
// and the settlement log (hu type names); a discard counts in the kong
// ledger; the wall build clears them.
struct HandTallies {
    // Every kong of a hand: red-dragon and wild-tile set-outs count as kongs,
    // so a hand can hold more than twelve; no hand holds more kongs than the
    // set has tiles.
    static constexpr int kKongLedgerRows = 144;
    // Per-hand tallies the wall build clears; other displays fill them.
    std::int16_t g_iHuTextCount = 0;
    std::int16_t g_iHuNoticeCount = 0;
    std::int16_t g_iIsQiangGang = 0;
    // The winner who robbed a kong; kept across hands, read only while
    // g_iIsQiangGang is 1.
    std::int16_t g_iQiangGangPos = 0;
    std::array<QString, HuTables::kHuLogRows> g_sHuTypeName {};
    std::array<std::array<QString, 4>, HuTables::kHuLogRows> g_sHuTypeNameEach {};
    std::array<std::array<std::int16_t, 4>, HuTables::kHuLogRows> g_iHuBefore {};
    // Kong ledger: entries 0..g_iGangCount-1 in use.
    std::int16_t g_iGangCount = 0;
    std::array<std::int16_t, kKongLedgerRows> g_vGangKind {};
    std::array<std::int16_t, kKongLedgerRows> g_iGangFrom {};
    std::array<std::array<std::int16_t, 8>, kKongLedgerRows> g_iGangTile {};
    std::array<std::array<std::int16_t, 8>, kKongLedgerRows> g_iGangState {};
};

// The props plug-in's results of the hand, by screen position. Writer: the
// props bridge; the result boards read them and clear them once shown; the
// hand cycle's ClearTable clears the per-hand reset mark.
struct PropResults {
    std::array<QString, 4> g_sPropResult {};      // result lines, "|"-separated
    std::array<double, 4> g_dPropCoins {};        // prop coins won (+) or lost (-)
    // (0, p) the name in the coin count, (1, p) the box lines, "|"-separated.
    std::array<std::array<QString, 4>, 2> g_sPropBaoInfo {};
    bool g_bPropShowReset = false;                // the per-hand reset ran for this hand
};

// The hand's stake and the end of a hand with the props plug-in. Writers:
// the hand-flow commands (the stake and wealth caption at the hand start, the
// drawn mark cleared), the hand-result commands (the drawn mark), the
// table-state commands (the result awaits the plug-in), the props plug-in's
// frames (the plug-in's score message arrived); the main tick's plug-in step clears the
// score message and the wait; the session's clearing for the next hand zeroes
// the stake, its table reset ends the wait; the hand cycle's ClearTable
// clears the drawn mark. The results and the window read them.
struct HandState {
    // Written by the hand start.
    std::uint32_t g_lRoomBaseGold = 0;
    QString g_sWealthMultiple;  // caption of the wealth label at the hand start

    // End of hand: the plug-in's score message has arrived; the hand's result
    // waits for the plug-in; the hand ended drawn while the plug-in was
    // loaded. (Its phase and a player leaving meanwhile are in HandInPlay.)
    bool g_bPropScoreMsg = false;
    bool g_bAwaitPropScore = false;
    bool g_bDrawnHand = false;
};

struct TableState : SeatRecords, Switches, TableSeating, HandInPlay, OwnClaimOffer, HuTables, HandResultTotals, RestoreRecord,
                    TileDisplay, HandTallies, PropResults, HandState {};

#pragma once

#include "app/HandEndBoardsOnResults.h"
#include "app/ResultsTableBoards.h"
#include "app/WebTablePanel.h"
#include "claims/ShowAction.h"
#include "claims/WindowClaims.h"
#include "common/Services.h"
#include "common/Sound.h"
#include "net/ServerSession.h"
#include "results/WindowResults.h"
#include "social/TableChat.h"
#include "spectator/SceneSpectator.h"
#include "table/SceneTileBoard.h"
#include "table/TableHandCycle.h"
#include "table/TileScene.h"
#include "table/TileScenePainter.h"
#include "ui/TableDialogs.h"
#include "ui/TableWindowControls.h"

#include <memory>

class MainForm;
class PictureResources;
struct TableState;

// The subsystems the client's own session takes from outside, built before
// the client.
struct SessionPeers {
    Video& video;
    Props& props;
};

// The process's own session: the server session with the table's command
// handlers, over the table window, which exists before it, and the display
// subsystems that draw on it. The client owns one.
struct OwnSession {
    // Hands each subsystem the state to read and the records it writes.
    OwnSession(TableState& table, Services services, PictureResources& pictures, MainForm& form,
        SessionPeers peers);
    // Shows the tile scene on the table's controls from now on; once the
    // play area is laid out (the tile images exist).
    void showTileScene(TableControls& controls, PictureResources& pictures);
    OwnSession(const OwnSession&) = delete;
    OwnSession& operator=(const OwnSession&) = delete;

    Services services;
    // The table's sound, switched by the state's g_bSoundOn.
    Sound sound;
    TableDialogs dialogs;
    WebTablePanel adPanel;
    WebTablePanel shufflePanel;
    TableWindowControls window;
    // The chat sends through the session, used only once a line is typed.
    TableChat chat;
    TileScene scene;
    // The player's own moves on the scene.
    SceneTileBoard board {scene};
    std::unique_ptr<TileScenePainter> painter;
    TableHandCycle hand;
    WindowClaims claims;
    WindowResults results;
    ResultsTableBoards tableBoards {results};
    // The props round hands the hand's end to the results' boards.
    HandEndBoardsOnResults handEndBoards {results};
    ClaimDisplay claimDisplay;
    SceneSpectator spectator;
    ServerSession session;
};

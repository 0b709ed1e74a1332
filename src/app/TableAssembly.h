#pragma once

#include "app/AppState.h"
#include "app/ResultsTableBoards.h"
#include "app/WebTablePanel.h"
#include "claims/ShowAction.h"
#include "claims/WindowClaims.h"
#include "common/Services.h"
#include "common/Sound.h"
#include "net/ServerSession.h"
#include "net/SessionIntents.h"
#include "results/WindowResults.h"
#include "social/TableChat.h"
#include "social/props/PluginSource.h"
#include "social/props/PropBridge.h"
#include "spectator/SceneSpectator.h"
#include "table/SceneTileBoard.h"
#include "table/TableHandCycle.h"
#include "table/TileScene.h"
#include "table/TileScenePainter.h"
#include "ui/TableClaimButtons.h"
#include "ui/TableDialogs.h"
#include "ui/TableWindowControls.h"
#include "video/CaptureSource.h"
#include "video/TableVideo.h"
#include "video/VideoTransport.h"

#include <cstdint>
#include <functional>
#include <memory>

class MainForm;
class PictureResources;
struct TableState;

// What the table takes from outside the program: the video relay's
// transport, the camera and the props plug-in's loader.
struct OutsideSources {
    std::unique_ptr<VideoTransport> relay;
    std::unique_ptr<CaptureSource> capture;
    std::unique_ptr<PluginSource> plugins;
};

// Everything the table is made of, built in one place once the table window
// exists: the server session with the table's command handlers, and every
// subsystem over that window (the window's controls, the tile scene and hand
// cycle, the claims, the results, the watcher's view, the sound, the chat,
// the video and the props), each from what it needs. The client owns one and
// builds its own windows, keys and bar over its parts; the tests reach them
// through their probe.
//
// The parts are built in dependency order: each takes only parts declared
// above it. The session comes last because it is built over every display;
// the displays reach the session's intents through `intents`, which is
// built first and joined to the session in the constructor's body.
class TableAssembly {
public:
    // Hands each subsystem the state to read and the records it writes.
    // `pressKey` is a key pressed on the table (the plug-in's keys, and the
    // turn countdown's F1 for a player who keeps timing out).
    TableAssembly(TableState& table, AppState& app, Services services, PictureResources& pictures, MainForm& form,
        OutsideSources sources, std::function<void(std::int16_t key)> pressKey);
    ~TableAssembly();
    // Shows the tile scene on the table's controls from now on. It is the
    // one part built late: the painter draws with the tile images, which
    // exist only once start-up has laid out the play area at the scale.
    void showTileScene(TableControls& controls, PictureResources& pictures);
    TableAssembly(const TableAssembly&) = delete;
    TableAssembly& operator=(const TableAssembly&) = delete;

private:
    friend class Client;
    friend class TableAssemblyProbe;

    Services services;
    // The table's sound, switched by the state's g_bSoundOn.
    Sound sound;
    SessionIntents intents;
    TableDialogs dialogs;
    WebTablePanel adPanel;
    WebTablePanel shufflePanel;
    TableWindowControls window;
    TableClaimButtons claimButtons;
    TableChat chat;
    TileScene scene;
    // The player's own moves on the scene.
    SceneTileBoard board {scene};
    std::unique_ptr<TileScenePainter> painter;
    TableHandCycle hand;
    WindowResults results;
    ResultsTableBoards tableBoards {results};
    ClaimDisplay claimDisplay;
    WindowClaims claims;
    SceneSpectator spectator;
    PropBridge props;
    TableVideo video;
    ServerSession session;
};

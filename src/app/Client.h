#pragma once

#include "app/AppState.h"
#include "app/SingleInstance.h"
#include "app/WindowGeometry.h"
#include "common/PictureResources.h"
#include "common/Services.h"
#include "common/TableState.h"
#include "ui/NamedWindows.h"
#include "ui/WebPanel.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class AdvertPanels;
class BarActions;
class FrameEvents;
class KeyHandler;
class KeyRouter;
class MainForm;
struct OutsideSources;
class OwnWindows;
class PlayerCard;
class SoundVideoSettings;
class TableAssembly;

// What the process hands to start-up.
struct StartupInputs {
    // The hall's command line (the arguments joined by one space); wiped once read.
    QByteArray commandLine;
    QSize screen;
    // Folder of the single-instance lock (the per-user runtime folder).
    QString lockFolder;
    WebViewFactory webViews;
    // Run when the video switch is read, after the single-instance check:
    // reads the video relay's secret (whose file may be warned about on the
    // error output) into the relay's transport.
    std::function<void()> readRelaySecret;
};

// The owner of everything that lives for the process: the shared table state,
// the services, the window, and the session with every subsystem built over
// that window from the outside sources. Tests create a fresh one over fake
// services and fake outside sources.
class Client {
public:
    Client(Services services, OutsideSources sources);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The whole start-up. False when it ended the process (a second instance,
    // no command line); the process exit seam has then been called.
    bool Form_Load(StartupInputs inputs);
    void Form_Resize();
    // The shut-down; ends the process.
    void Form_Unload();

    // The client's parts, for the tests; the program itself reaches
    // them only from inside.
    MainForm* mainForm() const { return m_form.get(); }
    FrameEvents* frameEvents() const { return m_frameEvents.get(); }
    AdvertPanels* advertPanels() const { return m_adverts.get(); }
    KeyHandler* keys() const { return m_keys.get(); }
    PlayerCard* playerCard() const { return m_card.get(); }
    SoundVideoSettings* settings() const { return m_settings.get(); }
    // The button bar's own actions beyond the claims and the ready step.
    BarActions* barActions() const { return m_bar.get(); }
    // The secondary windows, the card and the settings dialog among them.
    NamedWindows& windows() const;
    const WindowGeometry& geometry() const { return m_geometry; }
    // The session and every subsystem built over the window; there from
    // construction on.
    TableAssembly* assembly() const { return m_assembly.get(); }

    Services svc;
    TableState state;
    AppState app;
    PictureResources pictures;

private:
    // Built in this order, each over what is above it: the window (hidden
    // until start-up shows it), the assembly drawing on it, the card and the
    // settings dialog over both, the secondary windows by name, which refer
    // to all of them, the keys, the bar's own actions over the windows and
    // keys, and the frame's events; all after the state above. Two reach
    // down the list, each handed over in the constructor's body and taken
    // back first thing in ~Client: the assembly's key presses go to the keys
    // through m_keyTarget, and the claims' bar is handed m_bar.
    //
    // Where the assembly's key presses go: declared before the assembly, so
    // it exists for the assembly's whole life; null until m_keys is built and
    // again from ~Client's start, before m_keys goes; a key pressed while it
    // is null does nothing.
    KeyHandler* m_keyTarget = nullptr;
    std::unique_ptr<MainForm> m_form;
    std::unique_ptr<TableAssembly> m_assembly;
    std::unique_ptr<PlayerCard> m_card;
    std::unique_ptr<SoundVideoSettings> m_settings;
    std::unique_ptr<OwnWindows> m_windows;
    std::unique_ptr<KeyHandler> m_keys;
    std::unique_ptr<KeyRouter> m_keyRouter;
    std::unique_ptr<BarActions> m_bar;
    std::unique_ptr<FrameEvents> m_frameEvents;

    void startSound();
    void readVideoSwitch();
    void showAndTitle();
    void unloadSecondaryWindows();

    SingleInstanceLock m_lock;
    // Built by start-up over the web views it is handed.
    std::unique_ptr<AdvertPanels> m_adverts;
    WindowGeometry m_geometry;
};

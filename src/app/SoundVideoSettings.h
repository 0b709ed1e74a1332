#pragma once

#include "app/AppState.h"
#include "common/SoundPlayer.h"
#include "social/Props.h"
#include "video/Video.h"
#include "common/PictureResources.h"
#include "common/Services.h"
#include "common/TableState.h"
#include "ui/TableControls.h"

#include <QPoint>

#include <array>
#include <memory>

class SettingsDialog;

struct SettingsContext {
    TableControls& c;
    QWidget& mainForm;
    AppState& app;
    const TableState& state;
    Switches& switches;  // the sound, music and video switches
    Services& svc;
    SoundPlayer& sound;
    Video& video;
    Props& props;
    PictureSource& pictures;
    const std::array<int, 8>& g_sResDlgButton;
    DesignArtSource art;
};

// What the settings dialog does: the music, system-sound and function-sound
// switches, the webcam video switch with vidiosetting.ini, and Cancel undoing
// the sound rows changed since the dialog was last closed. The dialog is
// loaded at its first use and stays until unloaded at shut-down.
class SoundVideoSettings {
public:
    enum Row { Music = 0, SystemSound = 1, FunctionSound = 2, Dialect = 3, Video = 4 };

    explicit SoundVideoSettings(SettingsContext ctx);
    ~SoundVideoSettings();

    // Loads the dialog when it is not loaded.
    SettingsDialog& VosSet();
    // nullptr while not loaded.
    SettingsDialog* loaded() const { return m_dialog.get(); }
    bool isVisible() const;
    void hide();
    void showAt(QPoint topLeft);
    void unload();

    void Command2_Click(int index);
    void Command1_Click(int index);

    // Flipped by each click on a row, cleared by OK and Cancel.
    const std::array<bool, 5>& pending() const { return m_pending; }

private:
    void load();
    bool pluginLoaded() const;
    void showSwitches();
    void showSwitch(int row, bool on);
    void startMusic();
    void clickVideo();
    void videoOff();
    void videoOn();

    SettingsContext m_ctx;
    std::unique_ptr<SettingsDialog> m_dialog;
    std::array<bool, 5> m_pending {};
};

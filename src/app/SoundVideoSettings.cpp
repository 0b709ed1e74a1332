/*
 * Drives the sound and video settings dialog, which VosSet builds on first use through load; load
 * connects the dialog's two click signals and its shown signal back to this object. Each row click
 * (Command2_Click) changes the live switch at once and flips that row's pending flag.
 * Command1_Click with index 1 flips every still-pending sound row back, index 0 keeps the changes,
 * and both clear the flags. Toggle pictures are always redrawn from the table state, and the video
 * row writes vidiosetting.ini and starts or stops capture and the relay login directly.
 */
#include "app/SoundVideoSettings.h"

#include "app/SettingsDialog.h"
#include "app/VideoSetting.h"
#include "common/Sound.h"

namespace {
// Handed to SetWavVolume right after the music loop starts; the scale is the sound port's.
constexpr int kFullVolume = 3000;
}

SoundVideoSettings::SoundVideoSettings(SettingsContext ctx) : m_ctx(std::move(ctx)) {}

SoundVideoSettings::~SoundVideoSettings() = default;

// Every caller that goes through here loads the dialog, hide() included, so hiding a dialog that
// was never shown builds it first.
SettingsDialog& SoundVideoSettings::VosSet()
{
    if (!m_dialog)
        load();
    return *m_dialog;
}

void SoundVideoSettings::load()
{
    // The connections below use the dialog as their context, so they are dropped when unload()
    // destroys it. Their lambdas capture this, which outlives the dialog because the dialog is
    // owned by this object.
    m_dialog = std::make_unique<SettingsDialog>(&m_ctx.mainForm, m_ctx.pictures, m_ctx.g_sResDlgButton, m_ctx.art);
    // A freshly built dialog has no pending rows, so a Cancel right after a reload undoes nothing.
    m_pending = {};
    // The Dialect row shows its picture but cannot be clicked, and Command2_Click ignores it as
    // well.
    m_dialog->showToggle(Dialect, SettingsDialog::kDialectPicture);
    m_dialog->setToggleEnabled(Dialect, false);
    showSwitches();
    QObject::connect(m_dialog.get(), &SettingsDialog::Command2_Click, m_dialog.get(),
        [this](int index) { Command2_Click(index); });
    QObject::connect(m_dialog.get(), &SettingsDialog::Command1_Click, m_dialog.get(),
        [this](int index) { Command1_Click(index); });
    // A sound failure elsewhere may have switched sound off meanwhile.
    QObject::connect(m_dialog.get(), &SettingsDialog::shown, m_dialog.get(), [this] { showSwitches(); });
}

bool SoundVideoSettings::isVisible() const
{
    // Reports false while unloaded without building the dialog, unlike hide() and showAt().
    return m_dialog && m_dialog->isVisible();
}

void SoundVideoSettings::hide()
{
    VosSet().hide();
}

void SoundVideoSettings::showAt(QPoint topLeft)
{
    SettingsDialog& dialog = VosSet();
    dialog.move(topLeft);
    dialog.show();
}

void SoundVideoSettings::unload()
{
    // The next VosSet builds a new dialog, with new connections and cleared pending flags.
    m_dialog.reset();
}

bool SoundVideoSettings::pluginLoaded() const
{
    // Zero or a negative state counts as no plug-in, and then no rec_state report is sent.
    return m_ctx.state.g_iPropState > 0;
}

void SoundVideoSettings::showSwitch(int row, bool on)
{
    // Does nothing while the dialog is unloaded.
    if (m_dialog)
        m_dialog->showToggle(row, on ? SettingsDialog::kSwitchOnPicture : SettingsDialog::kSwitchOffPicture);
}

// Every toggle shows the state its switch is in, including a function-sound
// switch that a sound-device failure has turned off.
void SoundVideoSettings::showSwitches()
{
    showSwitch(Music, m_ctx.state.g_bMusicOn);
    showSwitch(SystemSound, m_ctx.state.g_bSystemSoundOn);
    showSwitch(FunctionSound, m_ctx.state.g_bSoundOn);
    showSwitch(Video, m_ctx.state.g_bVideoOn);
}

void SoundVideoSettings::startMusic()
{
    m_ctx.sound.PlayWav(m_ctx.sound.soundFile(SOUND_MUSIC), true);
    m_ctx.sound.SetWavVolume(kFullVolume);
}

// Accepts rows 0 to kRows - 1 except Dialect. Example: clicking Music twice turns its pending flag
// true and then false and flips the switch twice, so a following Cancel has nothing to undo. The
// Video row returns early because clickVideo redraws only its own toggle; its pending flag flips,
// but Command1_Click never reads it.
void SoundVideoSettings::Command2_Click(int index)
{
    if (index < 0 || index >= SettingsDialog::kRows || index == Dialect)
        return;
    m_pending[index] = !m_pending[index];
    const TableState& s = m_ctx.state;
    switch (index) {
    case Music:
        m_ctx.switches.g_bMusicOn = !s.g_bMusicOn;
        if (s.g_bMusicOn)
            startMusic();
        else
            m_ctx.sound.StopWav();
        break;
    case SystemSound:
        m_ctx.switches.g_bSystemSoundOn = !s.g_bSystemSoundOn;
        break;
    case FunctionSound:
        m_ctx.switches.g_bSoundOn = !s.g_bSoundOn;
        // The plug-in is told of the new function-sound state only while it is loaded.
        if (pluginLoaded())
            m_ctx.props.rec_state(REC_STATE_SOUND, s.g_bSoundOn, kNoPosition);
        break;
    case Video:
        clickVideo();
        return;
    default:
        break;
    }
    showSwitches();
}

// Indexes other than 0 and 1 are ignored and leave the dialog open. Index 1 undoes every row whose
// flag is still set, using the same flips as Command2_Click; index 0 keeps the changes. In both
// cases the dialog is hidden first and the flags are cleared.
void SoundVideoSettings::Command1_Click(int index)
{
    if (index != 0 && index != 1)
        return;
    VosSet().hide();
    const TableState& s = m_ctx.state;
    if (index == 1) {
        if (m_pending[Music]) {
            m_ctx.switches.g_bMusicOn = !s.g_bMusicOn;
            if (s.g_bMusicOn)
                startMusic();
            else
                m_ctx.sound.StopWav();
        }
        if (m_pending[SystemSound])
            m_ctx.switches.g_bSystemSoundOn = !s.g_bSystemSoundOn;
        // The plug-in heard of the change, so it hears of the undo too.
        if (m_pending[FunctionSound]) {
            m_ctx.switches.g_bSoundOn = !s.g_bSoundOn;
            if (pluginLoaded())
                m_ctx.props.rec_state(REC_STATE_SOUND, s.g_bSoundOn, kNoPosition);
        }
    }
    // The video row is never undone: its change is already in the file.
    m_pending = {};
    showSwitches();
}

// When the file does not exist yet, the click only creates it with video on and returns without
// touching the switch or the toggle picture.
void SoundVideoSettings::clickVideo()
{
    const QString& dir = m_ctx.svc.programDir;
    if (!VideoSettingExists(dir)) {
        WriteVideoSetting(dir, true);
        return;
    }
    if (m_ctx.state.g_bVideoOn)
        videoOff();
    else
        videoOn();
    showSwitch(Video, m_ctx.state.g_bVideoOn);
}

// The file and the switch are turned off first. The own capture strip, position 0, is torn down
// only when the table has video and vcap1 is showing. Each Tou picture is shown and raised, then
// hidden again when the plug-in is loaded and told through rec_state. Clearing g_bP2PStarted at
// the end lets the next videoOn log in again.
void SoundVideoSettings::videoOff()
{
    WriteVideoSetting(m_ctx.svc.programDir, false);
    m_ctx.switches.g_bVideoOn = false;
    TableControls& c = m_ctx.c;
    if (m_ctx.state.g_bHasVideo && c.vcap1.isVisible()) {
        m_ctx.video.StopCapture();
        c.vcap1.setVisible(false);
        c.PicLocal[0].setVisible(false);
        m_ctx.video.HideTiplbl();
        c.Tou[0]->setVisible(true);
        c.Tou[0]->toFront();
        c.ImgShow[0]->setVisible(false);
        if (pluginLoaded()) {
            c.Tou[0]->setVisible(false);
            m_ctx.props.rec_state(REC_STATE_VIDEO, true, 0);
        }
    }
    // Positions 1 to 3 are handled only where their vshow is still visible; position 0 went
    // through vcap1 above.
    for (int k = 1; k <= 3; ++k) {
        if (!c.vshow[k].isVisible())
            continue;
        c.vshow[k].setVisible(false);
        c.ImgKuang[k]->setVisible(false);
        c.PicLocal[k].setVisible(false);
        c.Tou[k]->setVisible(true);
        c.Tou[k]->toFront();
        c.ImgShow[k]->setVisible(false);
        if (pluginLoaded()) {
            c.Tou[k]->setVisible(false);
            m_ctx.props.rec_state(REC_STATE_VIDEO, true, k);
        }
    }
    m_ctx.video.HideVideoWindows();
    m_ctx.video.LogoutServer();
    m_ctx.app.g_bP2PStarted = false;
}

void SoundVideoSettings::videoOn()
{
    WriteVideoSetting(m_ctx.svc.programDir, true);
    m_ctx.switches.g_bVideoOn = true;
    const QString& account = m_ctx.state.custom[0].Account;
    // The flag is set before the login, so a second videoOn does not log in twice. With an empty
    // account, no relay or login call is made at all.
    if (!account.isEmpty() && !m_ctx.app.g_bP2PStarted) {
        m_ctx.app.g_bP2PStarted = true;
        m_ctx.video.SetRelay(m_ctx.app.g_ServerAddr, VIDEO_SERVER_PORT, kVideoChannels);
        m_ctx.video.LoginServer(account);
    }
    TableControls& c = m_ctx.c;
    if (m_ctx.state.g_bHasVideo) {
        m_ctx.video.StartCapture();
        c.vcap1.setVisible(true);
        c.PicLocal[0].setVisible(true);
        c.ImgShow[0]->setVisible(false);
        c.Tou[0]->setVisible(false);
        c.Tou[0]->setEnabled(false);
        if (pluginLoaded())
            m_ctx.props.rec_state(REC_STATE_VIDEO, false, 0);
    }
    // Only positions whose ImgShow picture is visible get their video strip back.
    for (int k = 1; k <= 3; ++k) {
        if (!c.ImgShow[k]->isVisible())
            continue;
        c.vshow[k].setVisible(true);
        c.ImgKuang[k]->setVisible(true);
        c.PicLocal[k].setVisible(true);
        c.ImgShow[k]->setVisible(false);
        c.Tou[k]->setVisible(false);
        if (pluginLoaded())
            m_ctx.props.rec_state(REC_STATE_VIDEO, false, k);
    }
}

#include "app/Client.h"

#include "app/AdvertPanels.h"
#include "app/BarActions.h"
#include "app/FrameEvents.h"
#include "app/HallStart.h"
#include "app/KeyCodes.h"
#include "app/KeyHandler.h"
#include "app/KeyRouter.h"
#include "app/Layout.h"
#include "app/MainForm.h"
#include "app/OwnWindows.h"
#include "app/PlayerCard.h"
#include "app/SoundVideoSettings.h"
#include "app/TableAssembly.h"
#include "app/VideoSetting.h"
#include "app/WindowFit.h"
#include "common/GeneralHelpers.h"
#include "common/Sound.h"
#include "common/Texts.h"
#include "platform/Warning.h"
#include "results/RoundRecord.h"

namespace {

constexpr int kFullVolume = 3000;
constexpr std::int16_t kNormalTurnSeconds = 8;
constexpr std::int16_t kAutoTurnSeconds = 1;
constexpr std::int16_t kExitCodeAtProgramExit = 1;

// The secondary windows, unloaded at shut-down in this order.
const char* const kUnloadOrder[] = {"frm_Local", "frm_Remote1", "frm_Remote2", "frm_Remote3", "frmExit",
    "frmOtherExit", "frmReconnect", "frmSpeakBox", "Hero", "huifu", "Information", "Score", "Talk", "VosSet", "XiaYu"};

DesignArtSource designArt(PictureResources& pictures)
{
    return [&pictures](const QString& name) { return pictures.design(name); };
}

}  // namespace

Client::Client(Services services, OutsideSources sources)
    : svc(services)
    , m_form(std::make_unique<MainForm>(designArt(pictures)))
    , m_assembly(std::make_unique<TableAssembly>(state, app, services, pictures, *m_form, std::move(sources),
          [this](std::int16_t key) {
              if (m_keyTarget != nullptr)
                  m_keyTarget->Pic1_KeyDown(key, 0);
          }))
    , m_card(std::make_unique<PlayerCard>(*m_form, app, state, m_assembly->props, designArt(pictures)))
    , m_settings(std::make_unique<SoundVideoSettings>(SettingsContext {m_form->c, *m_form, app, state, state, svc,
          m_assembly->sound, m_assembly->video, m_assembly->props, pictures, pictures.g_sResDlgButton,
          designArt(pictures)}))
    , m_windows(std::make_unique<OwnWindows>(
          m_assembly->chat, m_assembly->dialogs, m_assembly->results.boards(), *m_card, *m_settings,
          m_assembly->video, m_assembly->session))
    , m_keys(std::make_unique<KeyHandler>(KeyContext {*m_form, app, state, state, svc, m_assembly->props, *m_windows,
          m_assembly->window, m_assembly->session}))
    , m_keyRouter(std::make_unique<KeyRouter>(*m_form, *m_keys))
    , m_bar(std::make_unique<BarActions>(
          BarContext {*m_form, app, state, *m_windows, *m_keys, m_assembly->props, m_assembly->chat, svc.boxes}))
    , m_frameEvents(std::make_unique<FrameEvents>(*m_form, app, m_assembly->claims, *m_windows))
{
    // The keys and the bar's own buttons (which reach the client's windows
    // and keys) are built over the assembly's parts, and so after the parts
    // that press keys and the claims that hold the bar: handed over here,
    // taken back in ~Client.
    m_keyTarget = m_keys.get();
    m_assembly->claims.setBarPort(m_bar.get());
}

NamedWindows& Client::windows() const
{
    return *m_windows;
}

Client::~Client()
{
    m_keyTarget = nullptr;
    m_assembly->claims.setBarPort(nullptr);
}

bool Client::Form_Load(StartupInputs in)
{
    // The single instance: a second one changes nothing before it ends.
    if (m_lock.acquire(in.lockFolder) == SingleInstanceLock::Result::HeldByAnother) {
        WipeBytes(in.commandLine);
        svc.boxes.show(QString::fromUtf8(texts::startup::kWarningTitle), QString::fromUtf8(texts::startup::kAlreadyRunning));
        svc.exit.endNow(0);
        return false;
    }
    // A record file left by an earlier run that ended without the table
    // reset belongs to no hand of this run.
    RoundRecord(svc.programDir).Delete();
    m_form->createWebPanels(in.webViews);
    // The advert panels answer the web views start-up was handed.
    m_adverts = std::make_unique<AdvertPanels>(m_form->c, app);
    QObject::connect(m_form.get(), &MainForm::Form_Resize, m_form.get(), [this] { Form_Resize(); });
    QObject::connect(m_form.get(), &MainForm::Form_Unload, m_form.get(), [this] { Form_Unload(); });

    // Early state. The session's own flags (held leave frames, login
    // pending, reconnection, bubbles, camera refresh) start cleared with it.
    m_assembly->session.ResetNetRings();
    m_form->c.WebBrowser2->setVisible(false);
    state.g_bAutoPlay = false;
    state.g_iTurnSeconds = kNormalTurnSeconds;
    app.g_bFrameButtonsNormal = true;

    // The window and the table fitted to the screen, and the scale.
    m_geometry = FitWindowAndTable(in.screen, *m_form, m_assembly->scene, pictures, state);

    // The switches: chat, music and sounds on.
    app.g_bAdNavFailed = false;
    app.g_bCanChat = true;
    state.g_bMusicOn = true;
    state.g_bSystemSoundOn = true;
    state.g_bSoundOn = true;

    // The sound files.
    startSound();

    // The shuffle offer hidden, the video steps and the seating counts afresh.
    m_form->c.LblShuffle->setVisible(false);
    m_form->c.ImgShuffle->setVisible(false);
    state.g_bShuffleAsked = false;
    state.g_bShuffleShown = false;
    for (int i = 0; i < 4; ++i)
        state.g_sShuffleText[i] = QString::fromUtf8(texts::startup::kShuffle[i]);
    app.g_bVideoPerHand = true;
    app.g_bVideoStep.fill(false);
    state.g_iOthersSeated = 0;
    state.g_iHandStarted = 0;

    // The table laid out at the scale, with no hand in play.
    pictures.InitResID(state.g_fScaleX);
    LayoutContext layout {m_form->c, *m_form, state.g_fScaleX, state.g_fScaleY, pictures, pictures.g_sResButton,
        pictures.g_sResOperation, pictures.g_sResDice};
    LayoutTable(layout, app, state, state);
    state.g_bHandInPlay = false;
    state.juNum = 0;
    state.g_iLastDiscardImg = -1;
    state.g_iBlinkedImg = -1;

    // The hall's command line.
    HallStart hall(HallStartTargets {state, state, app, *m_form->c.Location, m_assembly->session, svc.boxes, svc.exit});
    if (!hall.readLine(in.commandLine))
        return false;

    // The video switch, and the relay when the video is on.
    readVideoSwitch();
    if (in.readRelaySecret)
        in.readRelaySecret();
    app.g_bP2PStarted = false;
    if (state.g_bVideoOn) {
        app.g_bP2PStarted = true;
        m_assembly->video.SetRelay(app.g_ServerAddr, VIDEO_SERVER_PORT, kVideoChannels);
    }

    // The connecting line.
    m_form->c.Sysmsg[0]->clear();
    m_form->c.Sysmsg[0]->addItem(QString::fromUtf8(texts::startup::kConnecting));

    // The connection to the game server.
    hall.connect();

    // The window shown, the play area and the tile scene.
    showAndTitle();
    LayoutPlayArea(layout, state);
    m_assembly->showTileScene(m_form->c, pictures);
    state.custom[0].Seat = 0;
    state.g_bStartButton = true;
    state.g_bGameOver = false;

    // The hall listener: from here on the hall's messages are answered.
    if (!m_assembly->session.InstallHallListener(m_form->windowTitle()))
        WarnOnStderr(QStringLiteral("the hall link cannot listen as \"%1\"; the hall cannot reach this table")
                         .arg(m_form->windowTitle()));
    return true;
}

void Client::startSound()
{
    m_assembly->sound.InitSoundFiles();
    if (!state.g_bSoundOn)
        return;
    m_assembly->sound.InitDSound();
    m_assembly->sound.StopWav();
    m_assembly->sound.PlayWav(m_assembly->sound.soundFile(SOUND_MUSIC), true);
    m_assembly->sound.SetWavVolume(kFullVolume);
}

void Client::readVideoSwitch()
{
    if (VideoSettingExists(svc.programDir)) {
        state.g_bVideoOn = ReadVideoSetting(svc.programDir);
    } else {
        WriteVideoSetting(svc.programDir, true);
        state.g_bVideoOn = true;
    }
}

void Client::showAndTitle()
{
    m_form->showMinimized();
    if (app.g_bAutoMode) {
        m_form->setWindowTitle(app.g_sAutoCaption);
        state.g_iTurnSeconds = kAutoTurnSeconds;
        state.g_bAutoPlay = true;
    } else {
        state.g_sHallTitle = QString::fromUtf8(texts::startup::kDefaultHallTitle);
    }
}

void Client::Form_Resize()
{
    if (m_form->isMinimized()) {
        m_assembly->video.UnloadVisibleVideoWindows();
        m_assembly->chat.HideSpeechBubbles();
        return;
    }
    m_form->raise();
    if (state.g_bBossKey) {
        state.g_bBossKey = false;
        state.g_iTurnSeconds = kNormalTurnSeconds;
    }
    state.g_iTimeouts = 0;
    if (state.g_iPropState > 0)
        m_assembly->props.FixBuffPos();
    if (state.juNum > 0)
        m_assembly->chat.StopSpeechBubbles();
}

void Client::unloadSecondaryWindows()
{
    for (const char* name : kUnloadOrder)
        m_windows->Unload(QLatin1String(name));
    if (m_form->c.XiaYu != nullptr)
        m_form->c.XiaYu->hide();
    m_assembly->chat.UnloadSpeechBubbles();
}

void Client::Form_Unload()
{
    m_assembly->session.RemoveHallListener();
    if (state.g_bSoundOn)
        m_assembly->sound.StopWav();
    m_assembly->video.LogoutServer();
    if (state.g_bHasVideo) {
        m_assembly->video.StopCapture();
        m_assembly->video.CloseCapture();
    }
    unloadSecondaryWindows();
    // The plug-in takes its pictures off the main window, so it goes while
    // the window still exists.
    if (state.g_iPropState > 0)
        m_assembly->props.ExitGameDll(kExitCodeAtProgramExit);
    m_assembly->props.ReleasePlugin();
    m_form->hide();
    svc.exit.endNow(0);
}

#pragma once

#include "social/Props.h"
#include "social/props/BaoRound.h"
#include "social/props/PluginSource.h"
#include "social/props/PropCalls.h"
#include "social/props/PropControls.h"
#include "social/props/PropHost.h"
#include "social/props/PropStates.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>

// The host side of the props plug-in: starting and shutting it down
// (g_iPropState), the per-hand reset, the item pump of the main tick, the
// plug-in's texts and labels, the store button and the video overlay hover.
// The treasure-box round is BaoRound's.
//
//   PropBridge props(host, std::make_unique<FolderPluginSource>(programDir));
class PropBridge final : public QObject, public Props {
    Q_OBJECT
public:
    // How long the hand's result waits for a plug-in that keeps answering
    // "not yet". A working plug-in has the results in the pass that first
    // asks (the server's score frame is in by then), and a whole
    // treasure-box round, its choice, slides, count and final pause, is over
    // in about 12 s; past twice that the plug-in is taken for failing and the
    // table goes on without it.
    static constexpr std::int64_t kLongestScoreWaitMs = 30000;

    PropBridge(PropHost host, std::unique_ptr<PluginSource> source);
    ~PropBridge() override;

    void InitGameDll() override;
    void ExitGameDll(std::int16_t code) override;
    void ReleasePlugin() override;
    bool SetUserinfo(const QString& nickName, const QString& account, std::uint8_t seat, int position, bool credit,
        std::uint8_t sex, const QString& nameTag, const QString& face) override;
    void ClearUser(int position) override;
    void Ainit(const QString& fileName) override;
    void UpdataMyProp(bool value) override;
    void ResetPropShow() override;
    void InitShowEnd() override;
    void ErasePropResults() override;
    void PropRecMsg(Frame& frame) override;
    void PropLinkState(bool up) override;
    void PumpItems() override;
    void BaoCountdownStep() override;
    int GetScoreInfo() override;
    bool PlayBaoXiang() override;
    void InitShowNext(bool firstDeal) override;
    void FixBuffPos() override;
    void SetKeyDown(std::int16_t& keyCode) override;
    void setbankstate(int state) override;
    bool ShowKwVideo(int position, bool show, int reserved) override;
    void rec_state(int kind, bool value, int position) override;
    void RecStateVideo(bool portraitShown, int position) override;

    void ShowPropText(QString& text);
    void ShowPropLabel(const QString& text, const std::vector<std::int32_t>& rect, const std::vector<std::int32_t>& style);

    // Events of the props controls.
    void Bank_Click();
    // (x, y): the mouse inside Proponeself, in its own pixels.
    void Proponeself_MouseMove(double x, double y);

    PropCalls& calls() { return m_calls; }
    BaoRound& round() { return *m_round; }
    PropControls& controls() { return *m_controls; }

private:
    void onItemClicked(TableItem* item);
    void onItemMouseMove(TableItem* item, QPointF position);
    void actOn(PropSendItem& item);
    // A plug-in that fails the hand's end is shut down as one that refused a
    // player: off for the rest of the run, so the hand ends without it.
    void giveUpFailingPlugin(const QString& why);

    std::unique_ptr<PluginSource> m_source;
    PropCalls m_calls;
    const std::unique_ptr<PropHost> m_host;
    std::unique_ptr<PropControls> m_controls;
    std::unique_ptr<BaoRound> m_round;
    QImage g_oPropSendPic;
    // When GetScoreInfo first answered "not yet" for this hand (steady ms).
    std::optional<std::int64_t> m_scoreAskedSince;
};

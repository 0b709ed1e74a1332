#pragma once

#include "social/props/PropCalls.h"
#include "social/props/PropControls.h"
#include "social/props/PropHost.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <array>
#include <cstdint>

// The treasure-box round at the end of a hand while the plug-in is loaded
// (choice countdown, slides, coin count, prizes). The main tick's plug-in
// step starts it once the plug-in has the hand's results and runs its
// countdown; the coin count runs on the props timer TimerProp, which it owns.
// The round's end hands the hand's result back (HandResultShow).
class BaoRound final : public QObject {
    Q_OBJECT
public:
    static constexpr int kBoxes = PropControls::kBoxes;
    static constexpr int kGroup = 5;

    BaoRound(PropHost& host, PropCalls& calls, PropControls& controls);

    // The layout GetBaoInfo filled; false (and no round) when a shape does not fit.
    bool TakeLayout(const PropBaoInfo& info);

    // The choice countdown, one pass of 50 ms.
    void CountdownStep();

    // False: no seat takes part, there is no round.
    bool PlayBaoXiang();
    void ImgProp_Click(int index);
    void OpenBaoXiang(int box);
    void MoveBao(int box, bool toCentre, int seat);
    void ShowBaoScore(int step);
    void TimerProp_Timer();

    // A plug-in label that hides itself after `ticks` ticks of `intervalMs`.
    void StartLabelTimeout(int intervalMs, int ticks);
    // Everything of the round off (the plug-in shuts down).
    void Stop();

    // The round's state, for the bridge and the tests.
    QTimer& TimerProp() { return m_timer; }
    std::array<std::int16_t, 4> Prop_BaoChs {-1, -1, -1, -1};
    bool g_bBaoWaitOn = false;
    int g_iBaoTick = 0;
    int g_iBaoWait = 0;
    bool g_bBaoChosen = false;
    bool g_bBaoAnimOn = false;
    int g_iBaoAnimStep = 0;
    int g_iBaoAnimSteps = 0;
    bool g_bPropLabelTimeout = false;
    int g_iPropLabelTick = 0;
    int g_iPropLabelTicks = 0;
    std::array<QString, 4> g_sBaoNames {};
    // Whether the own seat takes part, decided once when the boxes are placed.
    bool ownTakesPart() const { return m_ownTakesPart; }
    // The coin count of this round has begun: the player has been shown the
    // plug-in's results, which are the hand's from then on.
    bool CountShown() const { return m_countShown; }

private:
    bool takesPart(int position) const;
    void placeBox(int k, bool clickable);
    void setLabelRect(double width, double height);

    PropHost& m_host;
    PropCalls& m_calls;
    PropControls& m_controls;
    QTimer m_timer;

    // Layout of the round (GetBaoInfo).
    std::array<std::array<std::int32_t, 2>, kBoxes> g_lBaoPos {};
    std::array<std::int32_t, 2> g_lBaoCenter {};
    std::array<std::array<std::int32_t, 2>, 4> g_lBaoSeatPos {};
    std::array<std::int32_t, 2> g_lBaoLabelPos {};
    std::array<std::int16_t, 2> g_iBaoAnim {};
    QImage g_oBaoPic;
    std::array<std::int32_t, 2> g_lBaoSize {};
    QImage g_oGiftPic;
    std::array<std::int32_t, 2> g_lGiftSize {};

    // Kept between the steps of the coin count.
    std::array<float, 4> g_fBaoIncrement {};
    std::array<double, 4> g_dBaoShown {};
    int g_iBaoNameWidth = 0;
    int g_iBaoAmountWidth = 0;
    bool m_ownTakesPart = false;
    bool m_countShown = false;
};

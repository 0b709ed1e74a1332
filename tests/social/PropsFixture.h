#pragma once

#include "PropSessionFlags.h"
#include "ScriptedPlugin.h"
#include "net/PluginStep.h"
#include "social/props/PropBridge.h"
#include "support/Recorders.h"
#include "support/TestServices.h"
#include "ui/PictureBox.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Frames the bridge queues for the server.
class PropsSender final : public CommandSender {
public:
    std::vector<Frame> frames;
    void SendCommand(const CmdRec&) override {}
    bool QueueFrame(Frame& frame) override
    {
        frames.push_back(frame);
        return true;
    }
};

// The bridge over a scripted plug-in, a table surface with the portraits,
// Bank and Proponeself, recorders for the window, chat and results, and the
// main tick's plug-in step over the bridge, as the session runs it.
struct PropsFixture : ::testing::Test, PropSessionFlags, HandResultShow {
    TestServices t;
    Recorders rec;
    TableState state;
    PictureBox pic1;
    TableControls c;
    PropsSender sender;
    int summaries = 0;
    std::vector<std::int16_t> keys;
    // What a pressed key does beyond being recorded.
    std::function<void(std::int16_t)> onKey;
    QStringList clicked;
    QStringList hovered;
    ScriptedPlugin plugin;
    ScriptedSource* source = nullptr;
    std::unique_ptr<PropBridge> bridge;
    std::unique_ptr<PluginStep> step;

    // The end of the box round goes to the plug-in step, as the session hands it on.
    void ShowHandResult() override { step->ShowHandResult(); }

    PropsFixture()
    {
        c.Pic1 = &pic1;
        for (int p = 0; p < 4; ++p) {
            c.Tou[static_cast<std::size_t>(p)] = &pic1.addItem(QStringLiteral("Tou(%1)").arg(p), TableItem::Kind::StretchedPicture);
            c.Tou[static_cast<std::size_t>(p)]->setRect(QRectF(100 * p, 10, 70, 62));
        }
        c.Bank = &pic1.addItem(QStringLiteral("Bank"), TableItem::Kind::StretchedPicture);
        c.Bank->setVisible(false);
        c.Proponeself = &pic1.addItem(QStringLiteral("Proponeself"), TableItem::Kind::Label);
        c.Proponeself->setRect(QRectF(0, 650, 100, 100));
        QObject::connect(&pic1, &PictureBox::itemClicked, [this](TableItem* item) { clicked << item->name(); });
        QObject::connect(&pic1, &PictureBox::itemMouseMove, [this](TableItem* item, QPointF) {
            if (item != nullptr)
                hovered << item->name();
        });
        auto s = std::make_unique<ScriptedSource>(plugin);
        source = s.get();
        bridge = std::make_unique<PropBridge>(
            PropHost {state, state, state, t.clock, t.random, c, rec.window, rec.chat, *this, sender, nullptr, user,
                initArg, [this] { return connected; }, videoShown, videoPos,
                [this](std::int16_t key) {
                    keys.push_back(key);
                    if (onKey)
                        onKey(key);
                }},
            std::move(s));
        // The session's summary leaves the props phase at "shown".
        step = std::make_unique<PluginStep>(state, state, *bridge, rec.results, [this] {
            ++summaries;
            state.g_iPropPhase = 2;
        });
        state.g_iPropState = PROP_STATE_OFF;
    }

    // The plug-in started with treasure boxes.
    void start()
    {
        bridge->InitGameDll();
        ASSERT_EQ(state.g_iPropState, PROP_STATE_BOXES);
        plugin.calls.clear();
    }

    // The hand's end with the plug-in's score frame first, as the round-over
    // notice leaves it with the plug-in loaded: the props step takes the
    // results on this tick.
    void endHand(const PropScoreInfo& score)
    {
        plugin.score = score;
        state.g_bPropScoreMsg = true;
        state.g_bAwaitPropScore = true;
        state.g_iPropPhase = 1;
    }

    // Passes of the main tick's plug-in step.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            step->Pass();
    }

    // Runs the props timer until it stops.
    void runTimer(int limit = 1000)
    {
        for (int i = 0; i < limit && bridge->round().TimerProp().isActive(); ++i)
            bridge->round().TimerProp_Timer();
    }

    TableItem& box(int k) { return bridge->controls().ImgProp(k); }
    TableItem& label() { return bridge->controls().LbProp(); }
    int results() const { return rec.log.count(QStringLiteral("ShowRoundScore")) + rec.log.count(QStringLiteral("ShowHuangZhuang")); }

    static PropScoreInfo Score(std::array<QString, 4> names, std::array<double, 4> coins, std::array<QString, 4> lines = {})
    {
        PropScoreInfo s;
        for (std::size_t p = 0; p < 4; ++p) {
            s.baoInfo[0][p] = names[p];
            s.baoInfo[1][p] = lines[p];
            s.coins[p] = coins[p];
        }
        return s;
    }
};

#pragma once

#include "common/TileHelpers.h"
#include "support/TestServices.h"
#include "table/TableHandCycle.h"
#include "table/TileScene.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <set>

class RecordingSoundPlayer final : public SoundPlayer {
public:
    void InitSoundFiles() override {}
    void InitDSound() override {}
    void PlayWav(const QString& path, bool) override { played << path; }
    void StopWav() override {}
    void SetWavVolume(int) override {}
    void PlaySeatWav(const QString&, int) override {}
    QString soundFile(int n) const override { return QStringLiteral("sound%1.wav").arg(n); }
    QString VoiceDir() const override { return QStringLiteral("/voice/"); }
    QStringList played;
};

// A table with the own seat bit 1: positions 0..3 hold seat bits 1, 8, 4, 2.
class HandFixture : public ::testing::Test {
protected:
    HandFixture()
    {
        state.custom[POS_OWN].Seat = 1;
        state.g_sHallTitle = QStringLiteral("hall");
    }

    static std::uint8_t seatOf(int position) { return SeatOfPosition(1, position); }

    // The table as the hand-start frame leaves it, the wall broken at `wallPos`.
    void startHand(int dealerPosition = POS_OWN, int wallPos = 20, int wallEnd = 19)
    {
        cycle.ClearHandView();
        cycle.ClearTable();
        cycle.ResetSeatData();
        state.custom[static_cast<std::size_t>(dealerPosition)].IsZhuang = -1;
        cycle.BuildWall();
        state.g_iWallPos = static_cast<std::int16_t>(wallPos);
        state.g_iWallEnd = static_cast<std::int16_t>(wallEnd);
    }

    void single(int position, std::int16_t code = 0x11)
    {
        cycle.DealToSeat(seatOf(position), 1, TileValues {0, 0, 0, code});
    }

    // Three batches of four for every seat, a single for every seat and the
    // dealer's second; the own tiles are `own` in order.
    void dealAll(int dealerPosition, const std::vector<std::int16_t>& own)
    {
        std::size_t next = 0;
        for (int round = 0; round < 3; ++round) {
            for (int k = 0; k < 4; ++k) {
                const int p = (dealerPosition + 4 - k) % 4;
                TileValues batch {own[next], own[next + 1], own[next + 2], own[next + 3]};
                cycle.DealToSeat(seatOf(p), 4, batch);
            }
            next += 4;
        }
        for (int k = 0; k < 4; ++k) {
            const int p = (dealerPosition + 4 - k) % 4;
            single(p, p == POS_OWN ? own[next++] : 0x11);
        }
        single(dealerPosition, dealerPosition == POS_OWN ? own[next++] : 0x11);
    }

    const TileImage& imageOf(int position, int slot) const
    {
        return scene.image(state.custom[static_cast<std::size_t>(position)].Pai[static_cast<std::size_t>(slot)].Img);
    }

    TestServices t;
    TableState state;
    TileScene scene;
    RecordingSoundPlayer sound;
    // As the session counts them: nothing has ended the hand or left the
    // table until a test says so.
    std::uint32_t tableGeneration = 0;
    TableHandCycle cycle {state, {state, state, state, state}, {state, state, state, state, state}, scene, t.services, sound,
                         [this] { return tableGeneration; }};
};

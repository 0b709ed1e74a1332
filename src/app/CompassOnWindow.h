#pragma once

#include "table/HandCycle.h"

class TableWindowControls;
struct TableState;

// The hand cycle with the compass also turned on the table window. The tile
// scene is not painted on the window yet; until it is, the window's compass
// is the one part of the scene a player sees, as before the hand cycle was
// wired. Everything else goes to the hand cycle unchanged.
class CompassOnWindow final : public HandCycle {
public:
    CompassOnWindow(HandCycle& hand, TableWindowControls& window, const TableState& table)
        : m_hand(hand), m_window(window), m_table(table)
    {
    }

    void ClearHandView() override { m_hand.ClearHandView(); }
    void ClearTable() override { m_hand.ClearTable(); }
    void ResetSeatData() override { m_hand.ResetSeatData(); }
    void ResetSeatDataAndStake(std::uint32_t& roomBaseGold) override { m_hand.ResetSeatDataAndStake(roomBaseGold); }
    void BuildWall() override { m_hand.BuildWall(); }
    void RollDice(int dealerPosition, TileValues& values) override { m_hand.RollDice(dealerPosition, values); }
    void DrawSeatWind(int ownSeatIndex) override { m_hand.DrawSeatWind(ownSeatIndex); }
    void ShowZhiNan() override;
    void DealToSeat(std::uint8_t seat, int count, const TileValues& tiles) override
    {
        m_hand.DealToSeat(seat, count, tiles);
    }
    void ShowDiscard(std::uint8_t seat, std::int16_t tile, std::int16_t img) override
    {
        m_hand.ShowDiscard(seat, tile, img);
    }
    void RevealHand(std::uint8_t seat, const TileValues& tiles) override { m_hand.RevealHand(seat, tiles); }
    void LayTile(const TileLayout& tile) override { m_hand.LayTile(tile); }
    void ShowTileImage(int img, int picture) override { m_hand.ShowTileImage(img, picture); }
    void SetTileZOrder(int img, TileZ z) override { m_hand.SetTileZOrder(img, z); }
    void BlinkStep() override { m_hand.BlinkStep(); }

private:
    HandCycle& m_hand;
    TableWindowControls& m_window;
    const TableState& m_table;
};

#pragma once

#include "net/TableServices.h"

class TableWindow;

// The session's table services in the program: the window's part of leaving
// and of the table reset acts on the table window; everything of the subsystems not
// built yet (tile display, props plug-in, video, main-tick display steps)
// goes to `rest`, which also hears the calls handled here.
class WindowTableServices final : public TableServices {
public:
    WindowTableServices(TableWindow& window, TableServices& rest);

    void RevealHand(std::uint8_t seat, const std::array<std::int16_t, 4>& tiles) override
    {
        m_rest.RevealHand(seat, tiles);
    }
    void ResetSeatData() override { m_rest.ResetSeatData(); }
    void ClearTable() override { m_rest.ClearTable(); }
    void PropRecMsg(Frame& frame) override { m_rest.PropRecMsg(frame); }
    void PropLinkState(bool up) override { m_rest.PropLinkState(up); }
    void ExitGameDll(int code) override { m_rest.ExitGameDll(code); }
    void SwitchLocalVideo() override { m_rest.SwitchLocalVideo(); }
    void StopVideoForLeave() override { m_rest.StopVideoForLeave(); }
    void FinishLeave() override;
    void ResetTableDisplay() override;
    void ResetForLogin() override { m_rest.ResetForLogin(); }
    void BlinkStep() override { m_rest.BlinkStep(); }
    void TurnCountdownStep() override { m_rest.TurnCountdownStep(); }
    void ReadyCountdownStep() override { m_rest.ReadyCountdownStep(); }
    void HideClaimBubble() override { m_rest.HideClaimBubble(); }
    bool PropStep() override { return m_rest.PropStep(); }

private:
    TableWindow& m_window;
    TableServices& m_rest;
};

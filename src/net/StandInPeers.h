/*
 * A test double for TableServices and SessionView. Every override appends one text line to calls
 * through record. AddSysmsg and ClearSysmsg also keep the two Sysmsg lines in sysmsg, so
 * SysmsgHasEntry and SysmsgEntry answer from what was added. PropStep returns propStepResult,
 * which lets a test end a pass early.
 */
#pragma once

#include "net/BoundedRecord.h"
#include "net/SessionView.h"
#include "net/TableServices.h"

#include <QStringList>

// Stands in for the table window and the other subsystems until they are
// wired: every call is recorded as one line ("ClearTable", "AddSysmsg 0 text", ...)
// in order, so tests can check what was called and when. The records are
// bounded (BoundedRecord.h).
class StandInPeers : public TableServices, public SessionView {
public:
    // One line per call in call order: the call's name, then its arguments separated by spaces.
    QStringList calls;
    // The entries of Sysmsg(0..1).
    std::array<QStringList, 2> sysmsg;
    // What PropStep returns; false makes the pass end early.
    bool propStepResult = true;

    // Counts the recorded lines that start with prefix, so count("Prop") counts PropRecMsg,
    // PropLinkState and PropStep lines together.
    int count(const QString& prefix) const;
    // Every recording goes through AppendBounded, so calls stays bounded however long a test runs.
    void record(const QString& line) { AppendBounded(calls, line); }

    void RevealHand(std::uint8_t seat, const std::array<std::int16_t, 4>& tiles) override;
    void ResetSeatData() override { record(QStringLiteral("ResetSeatData")); }
    void ClearTable() override { record(QStringLiteral("ClearTable")); }
    void PropRecMsg(Frame& frame) override;
    void PropLinkState(bool up) override { record(QStringLiteral("PropLinkState %1").arg(up)); }
    void ExitGameDll(int code) override { record(QStringLiteral("ExitGameDll %1").arg(code)); }
    void SwitchLocalVideo() override { record(QStringLiteral("SwitchLocalVideo")); }
    void StopVideoForLeave() override { record(QStringLiteral("StopVideoForLeave")); }
    void FinishLeave() override { record(QStringLiteral("FinishLeave")); }
    void ResetTableDisplay() override { record(QStringLiteral("ResetTableDisplay")); }
    void ResetForLogin() override { record(QStringLiteral("ResetForLogin")); }
    void BlinkStep() override { record(QStringLiteral("BlinkStep")); }
    void TurnCountdownStep() override { record(QStringLiteral("TurnCountdownStep")); }
    void ReadyCountdownStep() override { record(QStringLiteral("ReadyCountdownStep")); }
    void HideClaimBubble() override { record(QStringLiteral("HideClaimBubble")); }
    bool PropStep() override;

    void ClearSysmsg(int line) override;
    void AddSysmsg(int line, const QString& text) override;
    bool SysmsgHasEntry(int line) const override { return !sysmsg.at(line & 1).isEmpty(); }
    // value(0) gives an empty string when the line has no entry.
    QString SysmsgEntry(int line) const override { return sysmsg.at(line & 1).value(0); }
    void NavigateAdPanel(const QString& url) override { record(QStringLiteral("NavigateAdPanel ") + url); }
    void MinimizeMain() override { record(QStringLiteral("MinimizeMain")); }
    void SetLeaveNoticeText(const QString& text) override { record(QStringLiteral("SetLeaveNoticeText ") + text); }
    void ShowLeaveNotice() override { record(QStringLiteral("ShowLeaveNotice")); }
    void SetCash(int position, const QString& text) override;
    void ResetReadyButton() override { record(QStringLiteral("ResetReadyButton")); }
    void PassOnHallMessage(const HallMessage& message) override;
};

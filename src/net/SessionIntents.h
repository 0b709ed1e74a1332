#pragma once

#include "claims/OfferSession.h"
#include "claims/ReadySession.h"
#include "common/CommandSender.h"
#include "net/LeaveAnswers.h"
#include "social/Props.h"
#include "video/PreviewRefresh.h"

#include <cstdint>

class ServerSession;

// The session's intents for the displays, which are built before the
// session because the session is built over them. The assembly builds this
// first, hands it to every display, and joins it to the session as soon as
// the session exists, before anything runs; it parts from the session before
// the session goes. Outside that span a send goes nowhere and the questions
// answer "not connected".
class SessionIntents final : public CommandSender,
                             public OfferSession,
                             public ReadySession,
                             public PreviewRefresh,
                             public HandResultShow,
                             public LeaveAnswers {
public:
    void join(ServerSession& session) { m_session = &session; }
    void part() { m_session = nullptr; }

    // CommandSender
    void SendCommand(const CmdRec& rec) override;
    bool QueueFrame(Frame& frame) override;
    // OfferSession
    bool IsConnected() const override;
    void StartTurnCountdown(std::int16_t seconds) override;
    void StopTurnCountdown() override;
    void RunTurnCountdownHidden(std::int16_t seconds) override;
    // ReadySession
    void StopReadyCountdown() override;
    bool TableCleared() const override;
    void ClearTableForReady() override;
    QString GameAdUrl() const override;
    void LeaveForHall() override;
    // PreviewRefresh
    void RequestCameraRefresh() override;
    // HandResultShow
    void ShowHandResult() override;
    // LeaveAnswers
    void LeaveNoticeOk() override;
    void LeaveNoticeCancel() override;
    void ExitDialogLoad() override;
    void ExitDialogOk() override;
    void ExitDialogCancel() override;

    // The server has taken the login and the link stands.
    bool LoggedIn() const;
    // What the hand cycle's animations compare across their waits.
    std::uint32_t TableGeneration() const;

private:
    ServerSession* m_session = nullptr;
};

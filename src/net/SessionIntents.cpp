/*
 * Forwards each intent to the ServerSession behind m_session, guarding every call against a null
 * session. With no session, void intents do nothing, boolean queries answer false, GameAdUrl
 * answers an empty QString and TableGeneration answers 0. This lets callers hold the intents
 * before a session is attached without checking for one themselves.
 */
#include "net/SessionIntents.h"

#include "net/ServerSession.h"

void SessionIntents::SendCommand(const CmdRec& rec)
{
    if (m_session)
        m_session->SendCommand(rec);
}

bool SessionIntents::QueueFrame(Frame& frame)
{
    // The && short-circuits, so with no session the frame is left untouched and false reports that
    // it was not queued.
    return m_session && m_session->QueueFrame(frame);
}

bool SessionIntents::IsConnected() const
{
    return m_session && m_session->IsConnected();
}

void SessionIntents::StartTurnCountdown(std::int16_t seconds)
{
    if (m_session)
        m_session->StartTurnCountdown(seconds);
}

void SessionIntents::StopTurnCountdown()
{
    if (m_session)
        m_session->StopTurnCountdown();
}

void SessionIntents::RunTurnCountdownHidden(std::int16_t seconds)
{
    if (m_session)
        m_session->RunTurnCountdownHidden(seconds);
}

void SessionIntents::StopReadyCountdown()
{
    if (m_session)
        m_session->StopReadyCountdown();
}

bool SessionIntents::TableCleared() const
{
    return m_session && m_session->TableCleared();
}

void SessionIntents::ClearTableForReady()
{
    if (m_session)
        m_session->ClearTableForReady();
}

QString SessionIntents::GameAdUrl() const
{
    // A default-constructed QString is null, so a caller can tell "no session" only if the session
    // itself never returns a null URL.
    return m_session ? m_session->GameAdUrl() : QString();
}

void SessionIntents::LeaveForHall()
{
    if (m_session)
        m_session->LeaveForHall();
}

void SessionIntents::RequestCameraRefresh()
{
    if (m_session)
        m_session->RequestCameraRefresh();
}

void SessionIntents::ShowHandResult()
{
    if (m_session)
        m_session->ShowHandResult();
}

void SessionIntents::LeaveNoticeOk()
{
    if (m_session)
        m_session->LeaveNoticeOk();
}

void SessionIntents::LeaveNoticeCancel()
{
    if (m_session)
        m_session->LeaveNoticeCancel();
}

void SessionIntents::ExitDialogLoad()
{
    if (m_session)
        m_session->ExitDialogLoad();
}

void SessionIntents::ExitDialogOk()
{
    if (m_session)
        m_session->ExitDialogOk();
}

void SessionIntents::ExitDialogCancel()
{
    if (m_session)
        m_session->ExitDialogCancel();
}

bool SessionIntents::LoggedIn() const
{
    // With no session this answers false, the same as a session whose login the server has not yet
    // taken.
    return m_session && m_session->LoggedIn();
}

std::uint32_t SessionIntents::TableGeneration() const
{
    return m_session ? m_session->TableGeneration() : 0;
}

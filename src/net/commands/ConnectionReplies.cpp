/*
 * Forwards the login and reconnect replies to the login flow, resets the session's reconnect
 * count, and stores the reconnect key.
 */
#include "net/commands/ConnectionReplies.h"

#include "net/FrameCodec.h"
#include "net/LoginFlow.h"
#include "net/SessionControl.h"

void ConnectionReplies::OnLoginReply(const CmdRec&, const Frame&)
{
    m_login.OnLoginReply();
}

void ConnectionReplies::OnReconnectReply(const CmdRec&, const Frame&)
{
    m_login.OnReconnectReply();
}

void ConnectionReplies::ForgetReconnectTries(const CmdRec&, const Frame&)
{
    m_session.ForgetReconnectTries();
}

void ConnectionReplies::TakeReconnectKey(const CmdRec& info, const Frame& frame)
{
    // Other table-state kinds leave the stored key as it was.
    if (info.value[3] == TABLE_ENTERED)
        m_reconnectKey = framecodec::ReadReconnectKey(frame);
}

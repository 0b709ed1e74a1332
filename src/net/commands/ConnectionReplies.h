#pragma once

#include "net/commands/CommandFamily.h"

#include <cstdint>

class LoginFlow;

// The connection's replies: the login and reconnect replies (18, 29), handed
// to the login flow, and the two session steps that keep the silent
// reconnection going: the reconnect key of an entered table and a fresh
// count of reconnect attempts once a hand starts.
class ConnectionReplies : public CommandFamily {
public:
    // reconnectKey: the key the next reconnect frame carries.
    ConnectionReplies(const TableState& table, Services services, Subsystems sub, SessionControl& session,
        LoginFlow& login, std::uint32_t& reconnectKey)
        : CommandFamily(table, services, sub, session), m_login(login), m_reconnectKey(reconnectKey)
    {
    }

    void OnLoginReply(const CmdRec& info, const Frame& frame);
    void OnReconnectReply(const CmdRec& info, const Frame& frame);
    // A hand start shows the session works: the reconnect attempts start over.
    void ForgetReconnectTries(const CmdRec& info, const Frame& frame);
    // 16 with value(3) TABLE_ENTERED: 268..271 the reconnect key.
    void TakeReconnectKey(const CmdRec& info, const Frame& frame);

private:
    LoginFlow& m_login;
    // The record this family writes.
    std::uint32_t& m_reconnectKey;
};

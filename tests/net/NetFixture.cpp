/*
 * Encodes command records into 272-byte frames and converts them to and from socket bytes, and
 * builds a session over the scripted socket, recorders and test services. Tests call LogIn first,
 * then advance the session only through Passes.
 */
#include "NetFixture.h"

Frame MakeFrame(int cmd, std::uint8_t seat, std::array<std::int16_t, 4> values)
{
    CmdRec rec;
    rec.Cmd = static_cast<std::int16_t>(cmd);
    rec.Seat = seat;
    rec.value = values;
    return framecodec::EncodeCommand(rec);
}

QByteArray Bytes(const Frame& f)
{
    return QByteArray(reinterpret_cast<const char*>(f.data()), static_cast<qsizetype>(f.size()));
}

Frame FrameOf(const QByteArray& bytes)
{
    Frame f {};
    // Copies at most 272 bytes; a shorter input leaves the tail zero and a longer one is cut off.
    for (int i = 0; i < 272 && i < bytes.size(); ++i)
        f[static_cast<size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
    return f;
}

NetFixture::NetFixture()
{
    table.g_sHallTitle = QStringLiteral("hall");
    table.custom[0].Seat = 2;
    auto socket = std::make_unique<ScriptedSocket>(&log.calls);
    sock = socket.get();
    Services svc {ts.clock, ts.boxes, ts.random, hall, ts.exit, ts.programDir.path()};
    // The session owns the socket from here on; sock keeps a non-owning pointer so tests can still
    // script it.
    session = std::make_unique<ServerSession>(table, svc, rec.subsystems(), std::move(socket), timings);
    net = &ServerSessionProbe(*session).state();
}

void NetFixture::StartDirect(ConnectionSettings s)
{
    if (s.account.isEmpty())
        s.account = "player1";
    if (s.loginKey.isEmpty())
        s.loginKey = "k3y";
    s.serverHost = QStringLiteral("127.0.0.1");
    s.serverPort = 4000;
    session->start(s);
}

int NetFixture::Passes(int n, const std::function<bool()>& until)
{
    for (int i = 0; i < n; ++i) {
        // The predicate is checked before each pass, so one already true returns 0 and runs no
        // pass.
        if (until && until())
            return i;
        ServerSessionProbe(*session).tick().Pass();
    }
    return n;
}

void NetFixture::Receive(const std::vector<Frame>& frames)
{
    for (const Frame& f : frames)
        sock->deliver(Bytes(f));
    // Two passes per frame plus four spare: a single frame gets 6 passes.
    Passes(static_cast<int>(frames.size()) * 2 + 4);
}

void NetFixture::LogIn()
{
    StartDirect();
    Passes(4);
    Frame ok = MakeFrame(CMD_LOGIN_REPLY, 0, {0, 0, 0, LOGIN_OK});
    Receive({ok});
}

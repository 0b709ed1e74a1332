/*
 * Checks the path bytes take between the socket and the handlers. It covers FrameRing buffering,
 * framecodec header reading and whole-frame reassembly however the stream is cut. It also covers
 * outgoing frames stamped and queued through SendCommand and QueueFrame, and how the session
 * handles a full ring, a throwing handler or a socket error. Session tests run on NetFixture and
 * count dispatched deals with Deals(); the ring and codec tests use those classes alone.
 */
#include "NetFixture.h"

#include "net/FrameCodec.h"
#include "net/FrameRing.h"

#include <numeric>

namespace {

// Frames with distinct commands and payload so a mixed-up byte shows.
std::vector<Frame> Numbered(int n)
{
    std::vector<Frame> out;
    for (int i = 0; i < n; ++i) {
        // An empty deal: the frames differ in their payload only.
        Frame f = MakeFrame(CMD_DEAL, 1);
        // b + i wraps at 256, so frame i's payload is frame 0's with every byte shifted by i.
        for (int b = 16; b < 272; ++b)
            f[static_cast<size_t>(b)] = static_cast<std::uint8_t>(b + i);
        out.push_back(f);
    }
    return out;
}

struct Chunking {
    const char* name;
    std::vector<int> sizes;  // repeated until every byte is delivered
};

class Segmentation : public NetFixture, public ::testing::WithParamInterface<Chunking> {};

}

// Every way the stream can be cut gives the same frames, in order.
TEST_P(Segmentation, FramesComeOutWhole)
{
    LogIn();
    std::vector<Frame> frames = Numbered(5);
    QByteArray stream;
    for (const Frame& f : frames)
        stream += Bytes(f);
    std::vector<Frame> seen;
    const std::vector<int>& sizes = GetParam().sizes;
    size_t k = 0;
    // k picks the next chunk size in turn; the last chunk may run past the end, which mid
    // shortens.
    for (int at = 0; at < stream.size(); ++k) {
        int n = sizes[k % sizes.size()];
        sock->deliver(stream.mid(at, n));
        at += n;
        // One pass per chunk lets the session read while the stream is still arriving; Passes(20)
        // below then drains what is left.
        ServerSessionProbe(*session).tick().Pass();
    }
    Passes(20);
    // The last frame read is in g_yCurFrame; count the deals dispatched.
    EXPECT_EQ(Deals(), 5);
    // Equal to the last frame only if its bytes came out unmixed, since each frame's payload
    // differs.
    EXPECT_EQ(net->g_yCurFrame, frames.back());
    EXPECT_EQ(net->g_yRecvRing.waiting(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cuts, Segmentation,
    ::testing::Values(Chunking {"OneByte", {1}}, Chunking {"Odd", {7, 1, 300}}, Chunking {"AllAtOnce", {272 * 5}},
        Chunking {"SplitAt1", {1, 271}}, Chunking {"SplitAt271", {271, 1}}, Chunking {"Frame1AndAHalf", {408, 136}}),
    [](const auto& info) { return std::string(info.param.name); });

// A frame split at every offset is dispatched only once its last byte is in,
// and then whole.
TEST_F(NetFixture, SplitAtEveryOffset)
{
    LogIn();
    Frame f = Numbered(1)[0];
    for (int cut = 1; cut < 272; ++cut) {
        int before = Deals();
        sock->deliver(Bytes(f).left(cut));
        Passes(3);
        ASSERT_EQ(Deals(), before) << cut;
        sock->deliver(Bytes(f).mid(cut));
        Passes(3);
        ASSERT_EQ(Deals(), before + 1) << cut;
        ASSERT_EQ(net->g_yCurFrame, f) << cut;
    }
}

TEST(FrameRing, FrameAcrossTheWrapIsReadWhole)
{
    // Advancing past the filler moves both indices to start, so the frame's 272 bytes are written
    // from there across the ring's end.
    for (int start : {81500, 81597}) {
        FrameRing ring;
        std::vector<std::uint8_t> filler(static_cast<size_t>(start), 0xEE);
        ASSERT_TRUE(ring.append(filler.data(), start));
        ring.advance(start);
        Frame f {};
        // Bytes 0, 1, 2, and so on, so a misplaced byte after the wrap changes the compared frame.
        std::iota(f.begin(), f.end(), std::uint8_t {0});
        ASSERT_TRUE(ring.append(f.data(), 272));
        EXPECT_EQ(ring.readIndex(), start);
        EXPECT_EQ(ring.writeIndex(), (start + 272) % RING_SIZE);
        Frame out {};
        ring.peek(out.data(), 272);
        EXPECT_EQ(out, f) << start;
    }
}

TEST(FrameRing, HoldsAtMostOneByteLessThanItsSizeAndNeverOverwrites)
{
    FrameRing ring;
    // One slot stays unused, so RING_SIZE - 1 bytes already fill the ring; the next single byte is
    // refused whole and the count is unchanged.
    std::vector<std::uint8_t> bytes(RING_SIZE - 1, 7);
    ASSERT_TRUE(ring.append(bytes.data(), RING_SIZE - 1));
    std::uint8_t one = 9;
    EXPECT_FALSE(ring.append(&one, 1));
    EXPECT_EQ(ring.waiting(), RING_SIZE - 1);
    EXPECT_EQ(ring.room(), 0);
}

TEST(FrameCodec, HeaderReadsAsTheWireSays)
{
    struct Case {
        int cmdHi, cmdLo, seat, hi, lo;
        int wantCmd, wantSeat, wantValue;
    };
    // Cmd 17 reads value 3 as a signed 16-bit number, 0xFFFE = -2 and 0x012C = 300, while cmd 5
    // keeps only the low byte, 0xFE = 254 and 0x2C = 44. The last case shows a command high byte
    // of 0x01 dropped, so 0x0113 reads as 19, and a seat byte of 0x21 read as 1.
    const Case cases[] = {
        {0, 17, 1, 0xFF, 0xFE, 17, 1, -2},
        {0, 5, 1, 0xFF, 0xFE, 5, 1, 254},
        {0, 17, 1, 0x01, 0x2C, 17, 1, 300},
        {0, 5, 1, 0x01, 0x2C, 5, 1, 44},
        {0x01, 0x13, 0x21, 0, 0, 19, 1, 0},
    };
    for (const Case& c : cases) {
        Frame f {};
        f[2] = static_cast<std::uint8_t>(c.cmdHi);
        f[3] = static_cast<std::uint8_t>(c.cmdLo);
        f[6] = static_cast<std::uint8_t>(c.seat);
        f[14] = static_cast<std::uint8_t>(c.hi);
        f[15] = static_cast<std::uint8_t>(c.lo);
        CmdRec rec = framecodec::ReadHeader(f);
        EXPECT_EQ(rec.Cmd, c.wantCmd);
        EXPECT_EQ(rec.Seat, c.wantSeat);
        EXPECT_EQ(rec.value[3], c.wantValue) << c.cmdLo;
    }
}

TEST_F(NetFixture, SendCommandStampsTheLatestTokenButNotFromReconnectReplies)
{
    LogIn();
    CmdRec rec;
    rec.Cmd = CMD_CLAIM;
    rec.Seat = 2;
    rec.value = {-1, 0x2011, 0, 0};
    // Before any token: zeros. LogIn's reply carried zeros.
    session->SendCommand(rec);
    Frame tokened = MakeFrame(CMD_PROP_OTHER);
    tokened[260] = 0xAB;
    tokened[261] = 0xCD;
    // Its token bytes 0x11 and 0x22 are not to appear on later sends.
    Frame reply = MakeFrame(CMD_RECONNECT_REPLY, 0, {0, 0, 0, RECONNECT_OK});
    reply[260] = 0x11;
    reply[261] = 0x22;
    Receive({tokened});
    session->SendCommand(rec);
    Receive({reply});
    session->SendCommand(rec);
    Passes(6);
    std::vector<Frame> sent;
    for (const QByteArray& w : sock->writes)
        if (w.size() == 272 && w[3] == CMD_CLAIM)
            sent.push_back(FrameOf(w));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0][260], 0);
    EXPECT_EQ(sent[1][260], 0xAB);
    EXPECT_EQ(sent[1][261], 0xCD);
    EXPECT_EQ(sent[2][260], 0xAB) << "a reconnect reply does not replace the token";
    // The values go out whole, big-endian.
    EXPECT_EQ(sent[0][8], 0xFF);
    EXPECT_EQ(sent[0][9], 0xFF);
    EXPECT_EQ(sent[0][10], 0x20);
    EXPECT_EQ(sent[0][11], 0x11);
    EXPECT_EQ(sent[0][6], 2);
}

TEST_F(NetFixture, OnlyTheFirstClaimAfterTheOwnReadyHandCarriesTheMark)
{
    LogIn();
    CmdRec claim;
    claim.Cmd = CMD_CLAIM;
    claim.Seat = 2;
    claim.value = {ACT_PASS, 0, 0, 0};
    CmdRec discard;
    discard.Cmd = CMD_DISCARD;
    discard.Seat = 2;
    discard.value = {0, 0, 0, 7};
    // Sent before the ready hand, so its byte 16 stays 0; the discard after the ready hand carries
    // no mark either.
    session->SendCommand(claim);
    table.g_bBaoJiao = true;
    session->SendCommand(discard);
    session->SendCommand(claim);
    session->SendCommand(claim);
    Passes(8);
    std::vector<std::pair<int, int>> sent;
    for (const QByteArray& w : sock->writes)
        if (w.size() == 272 && (w[3] == CMD_CLAIM || w[3] == CMD_DISCARD))
            sent.emplace_back(static_cast<std::uint8_t>(w[3]), static_cast<std::uint8_t>(w[16]));
    const std::vector<std::pair<int, int>> want {
        {CMD_CLAIM, 0}, {CMD_DISCARD, 0}, {CMD_CLAIM, 1}, {CMD_CLAIM, 0}};
    EXPECT_EQ(sent, want);
    EXPECT_TRUE(table.g_bBaoJiaoSent);
}

TEST_F(NetFixture, ChatWithoutPendingTextQueuesNothing)
{
    LogIn();
    CmdRec rec;
    rec.Cmd = CMD_CHAT;
    session->SendCommand(rec);
    EXPECT_EQ(net->g_ySendRing.waiting(), 0);
    table.g_sChatSend = QStringLiteral("hi");
    session->SendCommand(rec);
    EXPECT_EQ(net->g_ySendRing.waiting(), 272);
}

TEST_F(NetFixture, FullSendRingKeepsTheQueuedFrames)
{
    Frame f = MakeFrame(CMD_KEEP_ALIVE);
    int queued = 0;
    // QueueFrame refuses a frame that does not fit whole, so with RING_SIZE - 1 usable bytes the
    // loop stops after (RING_SIZE - 1) / 272 frames.
    while (session->QueueFrame(f))
        ++queued;
    EXPECT_EQ(queued, (RING_SIZE - 1) / 272);
    Frame out {};
    net->g_ySendRing.peek(out.data(), 272);
    // The refused frame did not overwrite the front, and a full send ring does not end the client.
    EXPECT_EQ(out[3], CMD_KEEP_ALIVE);
    EXPECT_FALSE(ts.exit.ended);
}

// A trickle of data events, one byte per pass, must not keep pushing the next
// read back: frames come out while bytes keep arriving.
TEST_F(NetFixture, TrickleOfDataDoesNotStarveReading)
{
    LogIn();
    std::vector<Frame> frames = Numbered(3);
    QByteArray stream;
    for (const Frame& f : frames)
        stream += Bytes(f);
    // Two whole frames first, then a steady trickle of the third.
    sock->deliver(stream.left(544));
    for (int i = 544; i < 544 + 40; ++i) {
        sock->deliver(stream.mid(i, 1));
        ServerSessionProbe(*session).tick().Pass();
    }
    EXPECT_EQ(Deals(), 2);
}

// More than the ring holds arrives at once: the client stops taking bytes
// from the socket until frames have been read, and loses nothing.
TEST_F(NetFixture, FullReceiveRingWaitsForRoomInsteadOfEnding)
{
    LogIn();
    const int n = 400;  // 108800 bytes, more than the ring's 81598
    std::vector<Frame> frames = Numbered(n);
    QByteArray stream;
    for (const Frame& f : frames)
        stream += Bytes(f);
    sock->deliver(stream);
    // The ring takes RING_SIZE - 1 bytes and the rest stays unread on the socket.
    EXPECT_EQ(net->g_yRecvRing.waiting(), RING_SIZE - 1);
    EXPECT_GT(sock->bytesAvailable(), 0);
    // Two passes per frame plus slack, for the session to pull the rest from the socket as reading
    // frees room.
    Passes(2 * n + 10);
    EXPECT_EQ(Deals(), n);
    EXPECT_EQ(net->g_yCurFrame, frames.back());
    EXPECT_FALSE(ts.exit.ended);
    EXPECT_TRUE(ts.boxes.shown().empty());
}

// A handler that fails on a bad frame costs that frame only.
TEST_F(NetFixture, FailingHandlerDropsOnlyItsFrame)
{
    struct Thrower final : public RecordingHandCycle {
        using RecordingHandCycle::RecordingHandCycle;
        void DealToSeat(std::uint8_t, int, const TileValues&) override { throw std::runtime_error("bad tile"); }
    };
    // A session of its own, so its hand-cycle subsystem is the throwing one; it shares the
    // fixture's table, clock, boxes, hall and exit recorders.
    Recorders own;
    Thrower thrower {own.log};
    auto socket = std::make_unique<ScriptedSocket>(nullptr);
    ScriptedSocket* s = socket.get();
    Services svc {ts.clock, ts.boxes, ts.random, hall, ts.exit, ts.programDir.path()};
    ServerSession session(table, svc, own.subsystems(thrower), std::move(socket));
    ConnectionSettings cs;
    cs.serverHost = QStringLiteral("127.0.0.1");
    session.start(cs);
    for (int i = 0; i < 4; ++i)
        ServerSessionProbe(session).tick().Pass();
    s->deliver(Bytes(MakeFrame(CMD_DRAW)) + Bytes(MakeFrame(CMD_DEAL)));
    for (int i = 0; i < 8; ++i)
        ServerSessionProbe(session).tick().Pass();
    // A call logged through own.log shows the session went on handling after the throw, and the
    // exit recorder shows it did not end.
    EXPECT_EQ(own.log.count(QStringLiteral("ConnectVideoPeers")), 1);
    EXPECT_FALSE(ts.exit.ended);
}

TEST_F(NetFixture, OnlyTheFourKnownSocketErrorsEndTheClient)
{
    LogIn();
    // Error 0 is not one of the four and changes nothing.
    emit sock->failed(0);
    EXPECT_FALSE(ts.exit.ended);
    EXPECT_TRUE(ts.boxes.shown().empty());
    emit sock->failed(10061);
    ASSERT_EQ(ts.boxes.shown().size(), 1u);
    EXPECT_EQ(ts.boxes.shown()[0].title, QStringLiteral("墨禾麻将 - 网络连接提示"));
    EXPECT_EQ(ts.boxes.shown()[0].text,
        QStringLiteral("尊敬的用户，游戏程序可能被您的防火墙(杀毒软件)阻止，\r\n"
                       "导致游戏无法成功连接，请退出游戏重新设置防火墙或关闭防火墙，\r\n感谢您对檀木游戏中心的支持！"));
    EXPECT_TRUE(ts.exit.ended);
    // Hall minimised before the box, restored after it.
    ASSERT_GE(hall.posts.size(), 2u);
    EXPECT_EQ(hall.posts[hall.posts.size() - 2].wParam, SC_MINIMIZE);
    EXPECT_EQ(hall.posts.back().wParam, SC_RESTORE);
}

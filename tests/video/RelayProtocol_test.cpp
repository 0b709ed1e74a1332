/*
 * Tests that relay::Encode and relay::Reader carry every kind of message through unchanged,
 * whether the stream is fed whole or one byte at a time. They also check that a length header over
 * kMaxMessageBytes fails the Reader from the header alone, and that any later feed then yields
 * nothing. Malformed bodies must fail the stream too. The Reader keeps state across feed calls, so
 * it holds partial input until a message is complete.
 */
#include "video/RelayProtocol.h"

#include <QtEndian>

#include <gtest/gtest.h>

using relay::Message;
using relay::Type;

namespace {

// Builds a fresh list on each call, so decoded output is compared against an independent,
// identical copy. It covers a non-ASCII name, a negative value and a 5000-byte frame.
std::vector<Message> everyKind()
{
    std::vector<Message> all;
    Message login = relay::Of(Type::Login);
    login.name = QString::fromUtf8("阿明");
    all.push_back(login);
    all.push_back(relay::Of(Type::Logout));
    Message connect = relay::Of(Type::Connect, 3);
    connect.name = "bob";
    all.push_back(connect);
    all.push_back(relay::Of(Type::Disconnect, 2));
    all.push_back(relay::Of(Type::Format, 1, -5));
    all.push_back(relay::Of(Type::Mode, 1, 2));
    Message frame = relay::Of(Type::Frame, 2);
    frame.data = QByteArray(5000, 'x');
    all.push_back(frame);
    all.push_back(relay::Of(Type::ServerState, 0, 2));
    all.push_back(relay::Of(Type::PeerState, 3, 14));
    Message challenge = relay::Of(Type::Challenge);
    challenge.data = QByteArray(relay::kNonceBytes, 'n');
    all.push_back(challenge);
    Message proof = relay::Of(Type::Proof);
    proof.data = QByteArray(relay::kProofBytes, 'p');
    all.push_back(proof);
    return all;
}

}  // namespace

TEST(RelayProtocol, EveryMessageSurvivesTheTripEvenByteByByte)
{
    QByteArray stream;
    for (const Message& m : everyKind())
        stream += relay::Encode(m);
    relay::Reader whole;
    EXPECT_EQ(whole.feed(stream), everyKind());

    relay::Reader trickle;
    std::vector<Message> got;
    // Feeding single bytes makes the Reader hold partial headers and bodies across calls. A
    // message appears only once its last byte has come.
    for (char byte : stream) {
        for (Message& m : trickle.feed(QByteArray(1, byte)))
            got.push_back(std::move(m));
    }
    EXPECT_EQ(got, everyKind());
    EXPECT_FALSE(trickle.failed());
}

TEST(RelayProtocol, ALengthOverTheCapFailsBeforeAnythingIsBuffered)
{
    QByteArray header(4, '\0');
    // Only the header is fed, one past the cap, so the failure must come from the length alone,
    // before any body arrives.
    qToBigEndian<std::uint32_t>(relay::kMaxMessageBytes + 1, header.data());
    relay::Reader r;
    EXPECT_TRUE(r.feed(header).empty());
    EXPECT_TRUE(r.failed());
    // Nothing more is read from a failed stream.
    EXPECT_TRUE(r.feed(relay::Encode(relay::Of(Type::Logout))).empty());
}

TEST(RelayProtocol, MalformedBodiesFailTheStream)
{
    const QByteArray bodies[] = {
        QByteArray("\x00", 1),                 // no such type
        QByteArray("\x63", 1),                 // no such type
        QByteArray("\x05\x01\x00", 3),         // format too short
        QByteArray("\x04", 1),                 // disconnect without a channel
        QByteArray("\x02" "extra", 6),         // logout with a body
        QByteArray("\x01") + QByteArray(65, 'n'),  // name too long
        QByteArray("\x0c", 1),                 // no such type
        QByteArray("\x0a") + QByteArray(relay::kNonceBytes - 1, 'n'),  // challenge too short
        QByteArray("\x0b") + QByteArray(relay::kProofBytes + 1, 'p'),  // proof too long
    };
    for (const QByteArray& body : bodies) {
        // Builds the frame by hand as a 4-byte big-endian body length, then the body, whose first
        // byte is the type. For example, the 3-byte format body gets the header 00 00 00 03.
        QByteArray message(4, '\0');
        qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(body.size()), message.data());
        relay::Reader r;
        r.feed(message + body);
        EXPECT_TRUE(r.failed()) << body.toHex().constData();
    }
}

#pragma once

#include "video/RelayProtocol.h"
#include "video/VideoTransport.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <vector>

struct RelayClientLimits {
    // Well inside the relay's idle time-out (RelayLimits), which allows four
    // of them to be missed.
    int keepAliveMs = 30 * 1000;
    // A relay pairs a channel once and says so once; more than one readiness
    // a second is a storm, and each answer costs a frame.
    int peerStateIntervalMs = 1000;
    // Frames (and their Format and Mode) are dropped rather than queued while
    // the link is this far behind: only the newest picture matters.
    qint64 maxPendingBytes = 4 * 1024 * 1024;
    // The relay's own login deadline (RelayLimits): a relay that has not
    // answered the login, or not proved the secret, by then has stopped
    // answering or only pretends to be the relay, and the link is given up
    // until the next login.
    int relayProofDeadlineMs = 10 * 1000;
};

// The transport over the relay of tools/videorelay. Logging in opens the
// TCP link to the relay; when nothing there answers in the relay's protocol
// the channels simply stay not connected. A channel asked for reads 1 until
// the relay pairs it (14), and 1 again when that peer goes away.
//
// Nothing queues without bound: frames, Format and Mode are dropped while
// the relay is behind in reading, and a relay that does not read at all
// loses the link. A channel's PeerState is reported at most once per
// interval: the first of a burst at once, the newest at the interval's end.
class RelayTransport final : public QObject, public VideoTransport {
public:
    // With a secret the transport logs in only to a relay that proves the
    // same secret first, and then proves it in turn; the secret itself is
    // never sent. One longer than relay::kMaxSecretBytes, which no relay
    // takes, is not used. A refused login, or a link the relay ends, is
    // named on stderr, once a login.
    explicit RelayTransport(QByteArray secret = {}, RelayClientLimits limits = RelayClientLimits {});
    ~RelayTransport() override;

    // The secret for the logins from now on, in place of the one it had
    // (start-up reads it only after the single-instance check, so that a
    // second instance says nothing about the file that holds it).
    void SetSecret(QByteArray secret);

    // Bytes waiting to be written to the relay.
    qint64 queuedBytes() const { return m_socket.bytesToWrite(); }
    // Past maxPendingBytes, the frame that crossed that line and this many
    // bytes of Login, Connect and Disconnect messages, of which a client
    // sends a handful per hand: a relay this far behind does not read at all
    // and the link is closed.
    static constexpr qint64 kStateSlackBytes = 256 * 1024;

    void SetRelay(const QString& VideoServer, std::int32_t VideoPort, std::int16_t UserCount) override;
    std::int16_t UserCount() const override { return m_userCount; }
    void LoginServer(const QString& account) override;
    void LogoutServer() override;

    std::optional<std::int16_t> ChannelState(int channel) const override;
    std::optional<QString> UserID(int channel) const override;
    void ConnectUser(int channel, const QString& account) override;
    void DisconnectUser(int channel) override;

    void SendFormat(int channel, std::int32_t format) override;
    void SendMode(int channel, std::int16_t mode) override;
    void SendFrame(int channel, const QByteArray& frame) override;

private:
    struct Channel {
        std::int16_t state = 0;
        QString user;
        // When PeerState last reported this channel, and whether a newer
        // state waits for the interval to end.
        QElapsedTimer reported;
        bool pending = false;
    };

    bool validChannel(int channel) const { return channel >= 1 && channel <= static_cast<int>(m_channels.size()); }
    void send(const relay::Message& m);
    // Ends the link from this side: nothing is named for it.
    void closeLink();
    void dropLink();
    void answer(const QByteArray& relayProof);
    // The relay may be sent more than the login: it has no secret to prove,
    // or it proved ours.
    bool trusted() const { return m_secret.isEmpty() || m_relayProved; }
    // Says on stderr what kept the video from this relay, once a login: a
    // relay that repeats itself does not fill the output.
    void tellOnce(const QString& what);
    // One line on stderr behind "mohe: " unless told is set already; sets it.
    void sayOnce(bool& told, const QString& line);
    // HOST:PORT of the relay.
    QString relayName() const;
    void onServerState(std::int32_t state);
    void onChallenge(const QByteArray& relayNonce);
    void askChannels();
    void reportPeerState(int channel);
    void reportPending();
    void onConnected();
    void onReadyRead();
    void onClosed();

    QString m_host;
    quint16 m_port = 0;
    std::int16_t m_userCount = 0;
    QString m_account;
    std::vector<Channel> m_channels;
    QByteArray m_secret;
    bool m_secretTooLong = false;
    // The two Challenges of this login, and whether the relay proved itself.
    QByteArray m_clientNonce;
    QByteArray m_relayNonce;
    bool m_relayProved = false;
    // Some message came from the relay in this login.
    bool m_heard = false;
    // What was said in this login, once each: what kept the video from the
    // relay, and that an over-long secret went unused with an open relay,
    // whose video goes on (and whose link may still end).
    bool m_toldNoVideo = false;
    bool m_toldSecretUnused = false;
    // The link stands and this side has not ended it; the relay logged it in.
    bool m_linked = false;
    bool m_loggedIn = false;
    RelayClientLimits m_limits;
    QTcpSocket m_socket;
    relay::Reader m_reader;
    QTimer m_keepAlive;
    // The rest of what the socket holds, in the next pass of the event loop.
    QTimer m_readMore;
    QTimer m_peerStateTimer;
    QTimer m_relayProofDeadline;
};

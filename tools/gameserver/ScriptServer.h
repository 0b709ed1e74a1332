#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>

#include <array>
#include <vector>

class QTcpSocket;

// A scripted game server on 127.0.0.1 (or another loopback address): plays 272-byte frames from a script and
// checks the frames the client sends. One step per line:
//
//   accept [within=MS]          wait for the next client connection
//   send FIELDS [split=each|N]  send a frame (split: one byte per write, or N-byte writes)
//   expect FIELDS [after=MS] [within=MS]
//                               the next frame (skipping ignored commands) must
//                               match, and arrive after..within ms from the step's start
//   ignore cmd=N                frames of that command are skipped by expect
//   sleep MS
//   close                       drop the client connection
//   expect-closed [within=MS]   the client closes its connection; frames
//                               before the close are only logged
//   expect-no-connect MS        no new connection for MS
//   quiet MS [cmd=N]            for MS, no new frame arrives (skipping ignored
//                               commands), or none of command N; the frames
//                               stay for the next expect
//   await FIELDS [within=MS] [else=N]
//                               a player's answer: the next frame of the
//                               step's command (others are only logged)
//                               within MS (default 10000); when none comes,
//                               or it does not match, the script goes on and
//                               skips its next N steps (default 0); never a
//                               failure
//   say TEXT                    tells the runner (said()) that the script got here
//   include FILE                the steps of FILE, beside the including file
//                               (loadFile only)
//
// FIELDS: cmd=N seat=N pa=N pb=N v0..v3=N (16-bit), bN=V (byte N),
// hex@N=HEX (bytes from N), text@N=TEXT (single-byte text from N; a check
// also wants a zero after it), gbk@N=TEXT (TEXT in GBK, as text@),
// be16@N= le16@N= be32@N= le32@N= le64@N=V (numbers in that width and byte
// order; negative ones in two's complement). In a send, vN=awaited:V is the
// low byte of value N of the frame the last await took (a tile code without
// its flags), or V when that await took none.
class ScriptServer final : public QObject {
    Q_OBJECT
public:
    explicit ScriptServer(QObject* parent = nullptr);

    // Parses the script; false with error() set when a line is bad.
    bool load(const QString& scriptText);
    // Reads a script file, with its include lines expanded.
    bool loadFile(const QString& path);
    bool listen(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const { return m_server.serverPort(); }
    void run();

    bool finished() const { return m_finished; }
    bool passed() const { return m_finished && m_error.isEmpty(); }
    QString error() const { return m_error; }
    // "recv cmd=N seat=N v=a,b,c,d" for every frame the script has taken, in order.
    QStringList log() const { return m_log; }
    // Where the script stands: "line N (op)", or "the end".
    QString position() const;
    // Halts the script where it stands, after reading (and announcing with
    // received()) what the client has sent so far; done() does not follow.
    void stop();
    int connections() const { return m_connections; }

signals:
    void done(bool passed);
    void said(const QString& text);
    // A whole frame from the client, as log() words it, the moment it
    // arrives, whether or not a step takes it.
    void received(const QString& line);

private:
    struct Field {
        int offset;
        QByteArray bytes;
        bool zeroAfter = false;
        // value index 0..3 taken from the awaited frame, -1 none
        int awaited = -1;
    };
    struct Step {
        QString op;
        std::vector<Field> fields;
        int after = 0;
        int within = 10000;
        int split = 0;  // 0 whole, n bytes per write
        int skip = 0;   // await: steps skipped when no answer matched
        int number = 0;
        int line = 0;
        QString text;  // say
    };

    bool parseLine(const QString& line, int lineNo);
    bool expandIncludes(const QString& path, QString& out, int depth);
    void next();
    void poll();
    void fail(const QString& why);
    void finish();
    void onConnection();
    void onData();
    // Appends what the client has sent to the inbox (or starts the inbox
    // afresh with it) and announces each frame it completes.
    void readClient(bool fresh = false);
    bool takeFrame(std::array<std::uint8_t, 272>& frame);
    // The next frame not of an ignored command (or of command wantCmd).
    bool takeWanted(std::array<std::uint8_t, 272>& frame, int wantCmd);
    // The first byte of the frame that differs from the step's fields, -1 none.
    int mismatch(const Step& s, const std::array<std::uint8_t, 272>& frame) const;
    // The command a step names (cmd=N), -1 none; the byte it wants at `at`.
    static int wantedCommand(const Step& s);
    static int wantedByte(const Step& s, int at);
    QString describe(const std::array<std::uint8_t, 272>& frame) const;

    QTcpServer m_server;
    QTcpSocket* m_client = nullptr;
    bool m_clientClosed = false;
    QByteArray m_inbox;
    // The start of a frame still arriving, not announced yet.
    QByteArray m_arriving;
    std::vector<Step> m_steps;
    size_t m_at = 0;
    bool m_running = false;
    bool m_finished = false;
    bool m_stepStarted = false;
    QElapsedTimer m_stepClock;
    qsizetype m_framesAtStepStart = 0;
    QTimer m_poll;
    QSet<int> m_ignored;
    // The frame the last await took, when it took one.
    bool m_awaitedTaken = false;
    std::array<std::uint8_t, 272> m_awaited {};
    int m_pendingConnections = 0;
    int m_connections = 0;
    QString m_error;
    QStringList m_log;
};

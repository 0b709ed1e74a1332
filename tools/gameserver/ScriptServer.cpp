/*
 * Plays a scripted exchange with one TCP client in fixed 272-byte frames. load and loadFile parse
 * the script, after include files are inlined, into steps; listen opens the server and run starts
 * a 5 ms timer whose poll works through the steps in order, each step returning early while it
 * waits and moving on through next. Received bytes go into two buffers: m_arriving is cut into
 * frames only to emit received, while m_inbox is consumed and logged by the expect, await and
 * expect-closed steps. Commands named by ignore lines are skipped by expect and await unless a
 * step asks for them. The run ends through finish, which emits done with true only when no error
 * was set.
 */
#include "ScriptServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpSocket>

#include <iconv.h>

namespace {
constexpr int kFrameSize = 272;
// Script steps are re-checked this often while they wait.
constexpr int kPollMs = 5;

// A field that does not fit the frame as a whole is not written at all: 3 bytes at 270 would end
// at 273, so the frame is left as it was.
bool putField(std::array<std::uint8_t, 272>& f, int at, const QByteArray& bytes)
{
    if (at < 0 || at + bytes.size() > kFrameSize)
        return false;
    for (int i = 0; i < bytes.size(); ++i)
        f[static_cast<size_t>(at + i)] = static_cast<std::uint8_t>(bytes[i]);
    return true;
}

// Includes deeper than this are taken for a loop.
constexpr int kMaxIncludeDepth = 8;

// ok is false when no converter opens or a character fails to convert; the bytes converted before
// the failure are still returned.
QByteArray toGbk(const QString& text, bool& ok)
{
    QByteArray in = text.toUtf8();
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ok = false;
        return {};
    }
    QByteArray out(in.size() * 2 + 4, '\0');
    char* inPtr = in.data();
    size_t inLeft = static_cast<size_t>(in.size());
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

// width bytes of v, lowest first when littleEndian.
QByteArray numberBytes(qint64 v, int width, bool littleEndian)
{
    QByteArray b(width, '\0');
    const auto u = static_cast<quint64>(v);
    for (int i = 0; i < width; ++i)
        b[littleEndian ? i : width - 1 - i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return b;
}
}

// The timer is only started by run; connections are accepted and queued before that.
ScriptServer::ScriptServer(QObject* parent) : QObject(parent)
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &ScriptServer::poll);
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptServer::onConnection);
}

// Stops at the first bad line, leaving m_error set and the steps parsed so far; line numbers count
// from 1, blank and # lines included. The commands gathered from ignore lines are not cleared.
bool ScriptServer::load(const QString& scriptText)
{
    m_steps.clear();
    const QStringList lines = scriptText.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!parseLine(line, i + 1))
            return false;
    }
    return true;
}

bool ScriptServer::loadFile(const QString& path)
{
    QString text;
    if (!expandIncludes(path, text, 0))
        return false;
    return load(text);
}

// An include line is replaced by the whole text of the named file, looked up in the folder of the
// file that names it. Going past eight levels is reported in the same words as an unreadable file.
bool ScriptServer::expandIncludes(const QString& path, QString& out, int depth)
{
    QFile file(path);
    if (depth > kMaxIncludeDepth || !file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("include "))) {
            const QString name = line.mid(8).trimmed();
            if (!expandIncludes(QFileInfo(path).dir().filePath(name), out, depth + 1))
                return false;
            continue;
        }
        // Line numbers in errors count the lines of the expanded text.
        out += raw + QLatin1Char('\n');
    }
    return true;
}

// load passes only non-empty lines, so there is always a first word. A bare word sets number, the
// last one winning; key=value words become frame fields or timing values, and numbers accept a 0x
// prefix. cmd goes to offset 2 as a big-endian 16-bit value, pa, seat and pb to single bytes 5, 6
// and 7, and v0 to v3 to 8, 10, 12 and 14, so v2=0x10 puts 00 10 at offset 12.
bool ScriptServer::parseLine(const QString& line, int lineNo)
{
    const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    Step s;
    s.op = words[0];
    s.line = lineNo;
    static const QStringList ops {QStringLiteral("accept"), QStringLiteral("send"), QStringLiteral("expect"),
        QStringLiteral("ignore"), QStringLiteral("sleep"), QStringLiteral("close"), QStringLiteral("expect-closed"),
        QStringLiteral("expect-no-connect"), QStringLiteral("quiet"), QStringLiteral("say"), QStringLiteral("await")};
    if (!ops.contains(s.op)) {
        m_error = QStringLiteral("line %1: unknown step %2").arg(lineNo).arg(s.op);
        return false;
    }
    if (s.op == QLatin1String("say")) {
        s.text = words.mid(1).join(QLatin1Char(' '));
        m_steps.push_back(s);
        return true;
    }
    for (int w = 1; w < words.size(); ++w) {
        const QString& word = words[w];
        int eq = word.indexOf(QLatin1Char('='));
        if (eq < 0) {
            s.number = word.toInt();
            continue;
        }
        QString key = word.left(eq);
        QString val = word.mid(eq + 1);
        bool ok = true;
        auto num = [&] { return val.toInt(&ok, 0); };
        auto be16 = [](int v) {
            QByteArray b(2, '\0');
            b[0] = static_cast<char>((v >> 8) & 0xFF);
            b[1] = static_cast<char>(v & 0xFF);
            return b;
        };
        if (key == QLatin1String("cmd"))
            s.fields.push_back({2, be16(num())});
        else if (key == QLatin1String("pa"))
            s.fields.push_back({5, QByteArray(1, static_cast<char>(num()))});
        else if (key == QLatin1String("seat"))
            s.fields.push_back({6, QByteArray(1, static_cast<char>(num()))});
        else if (key == QLatin1String("pb"))
            s.fields.push_back({7, QByteArray(1, static_cast<char>(num()))});
        else if (key.size() == 2 && key[0] == QLatin1Char('v') && key[1] >= QLatin1Char('0') && key[1] <= QLatin1Char('3')
                 && val.startsWith(QLatin1String("awaited:"))) {
            val = val.mid(8);
            // The number after awaited: is only a default: when an await step took its frame, send
            // writes 00 and the low byte of the same v slot of that frame instead, so v1=awaited:5
            // sends 00 05 only when no frame was taken.
            s.fields.push_back({8 + 2 * (key[1].unicode() - '0'), be16(num()), false, key[1].unicode() - '0'});
        } else if (key.size() == 2 && key[0] == QLatin1Char('v') && key[1] >= QLatin1Char('0') && key[1] <= QLatin1Char('3'))
            s.fields.push_back({8 + 2 * (key[1].unicode() - '0'), be16(num())});
        else if (key.startsWith(QLatin1Char('b')) && key.mid(1).toInt(&ok) >= 0 && ok)
            s.fields.push_back({key.mid(1).toInt(), QByteArray(1, static_cast<char>(num()))});
        else if (key.startsWith(QLatin1String("hex@")))
            s.fields.push_back({key.mid(4).toInt(&ok), QByteArray::fromHex(val.toLatin1())});
        else if (key.startsWith(QLatin1String("text@")))
            s.fields.push_back({key.mid(5).toInt(&ok), val.toLatin1(), true});
        else if (key.startsWith(QLatin1String("gbk@"))) {
            bool encoded = false;
            s.fields.push_back({key.mid(4).toInt(&ok), toGbk(val, encoded), true});
            ok = ok && encoded;
        } else if (key.contains(QLatin1Char('@'))) {
            static const QStringList widths {QStringLiteral("be16"), QStringLiteral("le16"), QStringLiteral("be32"),
                QStringLiteral("le32"), QStringLiteral("le64")};
            const QString kind = key.left(key.indexOf(QLatin1Char('@')));
            const int at = key.mid(kind.size() + 1).toInt(&ok);
            bool numOk = false;
            const qint64 v = val.toLongLong(&numOk, 0);
            ok = ok && numOk && widths.contains(kind);
            if (ok)
                s.fields.push_back({at, numberBytes(v, kind.mid(2).toInt() / 8, kind.startsWith(QLatin1String("le")))});
        }
        else if (key == QLatin1String("after"))
            s.after = num();
        else if (key == QLatin1String("within"))
            s.within = num();
        else if (key == QLatin1String("else"))
            s.skip = num();
        else if (key == QLatin1String("split"))
            s.split = val == QLatin1String("each") ? 1 : num();
        else
            ok = false;
        if (!ok) {
            m_error = QStringLiteral("line %1: bad field %2").arg(lineNo).arg(word);
            return false;
        }
    }
    // An ignore line is not a step: its cmd values are added at parse time, so they apply to the
    // whole script wherever the line stands.
    if (s.op == QLatin1String("ignore")) {
        for (const Field& f : s.fields)
            if (f.offset == 2)
                m_ignored.insert((static_cast<std::uint8_t>(f.bytes[0]) << 8) | static_cast<std::uint8_t>(f.bytes[1]));
        return true;
    }
    m_steps.push_back(s);
    return true;
}

bool ScriptServer::listen(quint16 port, const QHostAddress& address)
{
    return m_server.listen(address, port);
}

// Calling poll right away runs every leading step that does not have to wait.
void ScriptServer::run()
{
    m_running = true;
    m_at = 0;
    m_stepStarted = false;
    m_poll.start();
    poll();
}

// Each socket stays queued until an accept step claims it. Parenting it to the server is what lets
// accept and expect-no-connect find it with findChildren. Only the current client's disconnect is
// recorded.
void ScriptServer::onConnection()
{
    while (QTcpSocket* s = m_server.nextPendingConnection()) {
        ++m_connections;
        ++m_pendingConnections;
        s->setParent(this);
        s->setProperty("queued", true);
        // Frames sent back to back go out at once, not held for the client's
        // delayed acknowledgement.
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(s, &QTcpSocket::readyRead, this, &ScriptServer::onData);
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            if (s == m_client)
                m_clientClosed = true;
        });
    }
    poll();
}

void ScriptServer::onData()
{
    readClient();
    poll();
}

// fresh replaces both buffers, so bytes left over from a previous client are dropped. m_arriving
// is kept apart so received fires for every frame as it comes in, whether or not a step consumes
// it.
void ScriptServer::readClient(bool fresh)
{
    if (m_client == nullptr)
        return;
    const QByteArray got = m_client->readAll();
    if (fresh) {
        m_inbox = got;
        m_arriving = got;
    } else {
        m_inbox += got;
        m_arriving += got;
    }
    while (m_arriving.size() >= kFrameSize) {
        std::array<std::uint8_t, 272> frame {};
        for (int i = 0; i < kFrameSize; ++i)
            frame[static_cast<size_t>(i)] = static_cast<std::uint8_t>(m_arriving[i]);
        m_arriving.remove(0, kFrameSize);
        emit received(describe(frame));
    }
}

QString ScriptServer::position() const
{
    if (m_at >= m_steps.size())
        return QStringLiteral("the end");
    const Step& s = m_steps[m_at];
    return QStringLiteral("line %1 (%2)").arg(s.line).arg(s.op);
}

// Reads what is still waiting first, so the last frames are still reported through received.
void ScriptServer::stop()
{
    readClient();
    m_running = false;
    m_poll.stop();
}

// Takes at most one frame per call; every frame taken is logged, used or not.
bool ScriptServer::takeFrame(std::array<std::uint8_t, 272>& frame)
{
    while (m_inbox.size() >= kFrameSize) {
        for (int i = 0; i < kFrameSize; ++i)
            frame[static_cast<size_t>(i)] = static_cast<std::uint8_t>(m_inbox[i]);
        m_inbox.remove(0, kFrameSize);
        m_log << describe(frame);
        return true;
    }
    return false;
}

// Frames of ignored commands are dropped, after being logged, unless they carry the wanted
// command: with cmd 5 ignored, a step expecting cmd 5 still gets it.
bool ScriptServer::takeWanted(std::array<std::uint8_t, 272>& frame, int wantCmd)
{
    while (takeFrame(frame)) {
        const int cmd = (frame[2] << 8) | frame[3];
        if (!m_ignored.contains(cmd) || cmd == wantCmd)
            return true;
    }
    return false;
}

// -1 means the step names no command, and any frame not ignored will do.
int ScriptServer::wantedCommand(const Step& s)
{
    for (const Field& field : s.fields)
        if (field.offset == 2)
            return (static_cast<std::uint8_t>(field.bytes[0]) << 8) | static_cast<std::uint8_t>(field.bytes[1]);
    return -1;
}

// Only used to word failures: the first field covering the offset decides, the position just past
// a zero-terminated field wants 0, and -1 means no field covers it.
int ScriptServer::wantedByte(const Step& s, int at)
{
    for (const Field& field : s.fields) {
        const int i = at - field.offset;
        if (i >= 0 && i < field.bytes.size())
            return static_cast<std::uint8_t>(field.bytes[i]);
        if (field.zeroAfter && i == field.bytes.size())
            return 0;
    }
    return -1;
}

// Returns the first differing offset in field order, not the lowest one, or -1; bytes of a field
// that reach past the frame are not compared.
int ScriptServer::mismatch(const Step& s, const std::array<std::uint8_t, 272>& f) const
{
    for (const Field& field : s.fields) {
        QByteArray want = field.bytes;
        if (field.zeroAfter)
            want.append('\0');
        for (int i = 0; i < want.size(); ++i) {
            const int at = field.offset + i;
            if (at >= kFrameSize)
                break;
            if (f[static_cast<size_t>(at)] != static_cast<std::uint8_t>(want[i]))
                return at;
        }
    }
    return -1;
}

// cmd is big-endian at bytes 2 and 3, seat is byte 6, and v0 to v3 are big-endian pairs from byte
// 8.
QString ScriptServer::describe(const std::array<std::uint8_t, 272>& f) const
{
    auto v = [&f](int i) { return (f[8 + 2 * i] << 8) | f[9 + 2 * i]; };
    return QStringLiteral("recv cmd=%1 seat=%2 v=%3,%4,%5,%6")
        .arg((f[2] << 8) | f[3]).arg(f[6]).arg(v(0)).arg(v(1)).arg(v(2)).arg(v(3));
}

// Only the first failure is kept; once past the last step the error names the last one.
void ScriptServer::fail(const QString& why)
{
    if (m_finished)
        return;
    const Step& s = m_steps[std::min(m_at, m_steps.size() - 1)];
    m_error = QStringLiteral("line %1 (%2): %3").arg(s.line).arg(s.op).arg(why);
    finish();
}

void ScriptServer::finish()
{
    m_finished = true;
    m_running = false;
    m_poll.stop();
    emit done(m_error.isEmpty());
}

void ScriptServer::next()
{
    ++m_at;
    m_stepStarted = false;
}

// Runs steps until one has to wait and returns, or the script ends; the timer and the socket
// signals come back here. A step's clock and the count of whole frames already in m_inbox are
// taken the first time the step is seen.
void ScriptServer::poll()
{
    while (m_running && !m_finished) {
        if (m_at >= m_steps.size()) {
            finish();
            return;
        }
        const Step& s = m_steps[m_at];
        if (!m_stepStarted) {
            m_stepStarted = true;
            m_stepClock.start();
            m_framesAtStepStart = m_inbox.size() / kFrameSize;
        }
        const qint64 elapsed = m_stepClock.elapsed();
        readClient();

        // Claims the first queued socket that is still connected and waits up to within ms for
        // one.
        if (s.op == QLatin1String("accept")) {
            QTcpSocket* waiting = nullptr;
            for (QTcpSocket* c : findChildren<QTcpSocket*>())
                if (c->property("queued").toBool() && c->state() == QAbstractSocket::ConnectedState) {
                    waiting = c;
                    break;
                }
            if (waiting == nullptr) {
                if (elapsed > s.within)
                    fail(QStringLiteral("no connection"));
                return;
            }
            waiting->setProperty("queued", false);
            m_client = waiting;
            m_clientClosed = false;
            readClient(true);
            next();
        } else if (s.op == QLatin1String("send")) {
            // Fields are written in order onto a zeroed frame, so a later field overwrites an
            // earlier one where they overlap.
            std::array<std::uint8_t, 272> f {};
            for (const Field& field : s.fields) {
                QByteArray bytes = field.bytes;
                if (field.awaited >= 0 && m_awaitedTaken) {
                    bytes[0] = '\0';
                    bytes[1] = static_cast<char>(m_awaited[static_cast<size_t>(9 + 2 * field.awaited)]);
                }
                putField(f, field.offset, bytes);
            }
            if (m_client == nullptr) {
                fail(QStringLiteral("no client"));
                return;
            }
            // Each piece is flushed on its own, so the client can receive the frame in parts.
            QByteArray bytes(reinterpret_cast<const char*>(f.data()), kFrameSize);
            int chunk = s.split > 0 ? s.split : kFrameSize;
            for (int i = 0; i < kFrameSize; i += chunk) {
                m_client->write(bytes.mid(i, chunk));
                m_client->flush();
            }
            next();
        } else if (s.op == QLatin1String("expect")) {
            // The deadline is checked before a frame is taken, and a wanted frame that comes in
            // before after ms fails the step.
            if (elapsed > s.within) {
                fail(QStringLiteral("no frame in time"));
                return;
            }
            std::array<std::uint8_t, 272> f {};
            if (!takeWanted(f, wantedCommand(s)))
                return;
            if (elapsed < s.after) {
                fail(QStringLiteral("frame too early (%1 ms)").arg(elapsed));
                return;
            }
            if (const int at = mismatch(s, f); at >= 0) {
                fail(QStringLiteral("byte %1 is %2, want %3; frame %4").arg(at).arg(f[static_cast<size_t>(at)])
                         .arg(wantedByte(s, at)).arg(describe(f)));
                return;
            }
            next();
        } else if (s.op == QLatin1String("await")) {
            // Frames of other commands (a pass before a discard) are only logged.
            std::array<std::uint8_t, 272> f {};
            // Takes frames until one with the wanted command comes in, or any not ignored one when
            // no cmd is given. When the frame matches, the following send steps can use it; when
            // it does not match or none comes within the time, else skips steps: at step 5, else=2
            // goes on at step 8, never past the end.
            const int wantCmd = wantedCommand(s);
            bool got = false;
            while (!got && takeWanted(f, wantCmd))
                got = wantCmd < 0 || ((f[2] << 8) | f[3]) == wantCmd;
            if (!got && elapsed <= s.within)
                return;
            m_awaitedTaken = got && mismatch(s, f) < 0;
            if (m_awaitedTaken)
                m_awaited = f;
            const int skip = m_awaitedTaken ? 0 : s.skip;
            next();
            m_at = std::min(m_at + static_cast<size_t>(std::max(skip, 0)), m_steps.size());
        } else if (s.op == QLatin1String("sleep")) {
            // number is the wait in ms.
            if (elapsed < s.number)
                return;
            next();
        } else if (s.op == QLatin1String("close")) {
            // Frames still buffered from this client are dropped with it.
            if (m_client != nullptr)
                m_client->abort();
            m_client = nullptr;
            m_inbox.clear();
            m_arriving.clear();
            next();
        } else if (s.op == QLatin1String("expect-closed")) {
            // Frames sent before the close are unchecked but go into the log.
            std::array<std::uint8_t, 272> drained {};
            // Passes with no client, a recorded disconnect or a socket no longer connected, and
            // goes straight on to the next step in the same pass.
            while (takeFrame(drained)) {
            }
            if (m_client == nullptr || m_clientClosed || m_client->state() != QAbstractSocket::ConnectedState) {
                next();
                continue;
            }
            if (elapsed > s.within)
                fail(QStringLiteral("client did not close"));
            return;
        } else if (s.op == QLatin1String("quiet")) {
            // Frames are only looked at, not consumed, so a later expect can still take them. With
            // cmd given only that command fails the step; without it any command not ignored does.
            // The step lasts number ms.
            int unwanted = -1;
            for (const Field& field : s.fields)
                if (field.offset == 2)
                    unwanted = (static_cast<std::uint8_t>(field.bytes[0]) << 8) | static_cast<std::uint8_t>(field.bytes[1]);
            // Frames that were already in before the step are not its business.
            for (qsizetype at = m_framesAtStepStart * kFrameSize; at + kFrameSize <= m_inbox.size(); at += kFrameSize) {
                const int cmd = (static_cast<std::uint8_t>(m_inbox[at + 2]) << 8) | static_cast<std::uint8_t>(m_inbox[at + 3]);
                if (cmd == unwanted || (unwanted < 0 && !m_ignored.contains(cmd))) {
                    fail(QStringLiteral("frame of command %1 after %2 ms").arg(cmd).arg(elapsed));
                    return;
                }
            }
            if (elapsed < s.number)
                return;
            next();
        } else if (s.op == QLatin1String("say")) {
            // The text is copied and the step advanced before the signal, so a slot that asks for
            // the position already sees the following step.
            const QString text = s.text;
            next();
            emit said(text);
        } else if (s.op == QLatin1String("expect-no-connect")) {
            // Any socket not yet claimed fails the step, even one that has since disconnected; the
            // step lasts number ms.
            for (QTcpSocket* c : findChildren<QTcpSocket*>())
                if (c->property("queued").toBool()) {
                    fail(QStringLiteral("unexpected connection"));
                    return;
                }
            if (elapsed < s.number)
                return;
            next();
        }
    }
}

#pragma once

#include "app/BarActions.h"
#include "app/Client.h"
#include "app/MainForm.h"
#include "app/TableAssembly.h"
#include "net/FrameCodec.h"
#include "social/ScriptedPlugin.h"
#include "support/FakeVideoTransport.h"
#include "support/HallLine.h"
#include "support/RuntimeFolder.h"
#include "support/TestOutsideSources.h"
#include "support/TestServices.h"
#include "support/WaitFor.h"
#include "support/TableAssemblyProbe.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <SDL_mixer.h>

#include <functional>
#include <ostream>

// Lists of names print as text in the failures.
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}

// A safety limit for loopback exchanges and plug-in loading, far above what
// they take; the tests assert what arrives, never how fast.
inline constexpr int kClientLoopbackLimitMs = 10000;
inline constexpr int kLoginFrameBytes = 272;

// A loopback peer of the client (the game server, or a proxy): keeps what the
// client sends; `answer`, when set, replies to each arrival.
class LoopbackPeer {
public:
    LoopbackPeer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            m_socket = m_server.nextPendingConnection();
            ++connections;
            QObject::connect(m_socket, &QTcpSocket::readyRead, [this] {
                received += m_socket->readAll();
                if (answer)
                    answer(*this);
            });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    bool arrived(int bytes) { return WaitFor([this, bytes] { return received.size() >= bytes; }, kClientLoopbackLimitMs); }
    void write(const QByteArray& bytes) { m_socket->write(bytes); }
    // The game server drops the connection.
    void close()
    {
        if (m_socket != nullptr)
            m_socket->disconnectFromHost();
    }
    // The game server's login reply: the login is accepted.
    void acceptLogin()
    {
        CmdRec rec;
        rec.Cmd = CMD_LOGIN_REPLY;
        rec.value = {0, 0, 0, LOGIN_OK};
        const Frame f = framecodec::EncodeCommand(rec);
        write(QByteArray(reinterpret_cast<const char*>(f.data()), kLoginFrameBytes));
    }

    QByteArray received;
    int connections = 0;
    std::function<void(LoopbackPeer&)> answer;

private:
    QTcpServer m_server;
    QTcpSocket* m_socket = nullptr;
};

// Single-byte text of the frame from `at` up to its zero byte.
inline QByteArray TextAt(const QByteArray& frame, int at)
{
    return QByteArray(frame.constData() + at);
}

// A program folder as the hall installs it: the table's folder with the audio
// module, and beside it the hall's common folder with the background music (a
// quiet tone), so the table's sound plays as on a player's machine, through
// SDL's silent driver.
struct ProgramFolders {
    ProgramFolders()
    {
        QDir(root.path()).mkpath(QStringLiteral("table"));
        QDir(root.path()).mkpath(QStringLiteral("common/music"));
        QFile::link(QStringLiteral(MOHE_AUDIO_MODULE), programDir() + QStringLiteral("/mohe-audio.so"));
        writeTone(root.path() + QStringLiteral("/common/music/majiang.wav"));
    }
    QString programDir() const { return root.path() + QStringLiteral("/table"); }

    // One second of a 16-bit mono tone, long enough to be heard playing.
    static void writeTone(const QString& path)
    {
        constexpr int kRate = 8000;
        constexpr int kSamples = kRate;
        QByteArray pcm(kSamples * 2, '\0');
        for (int i = 0; i < kSamples; ++i)
            pcm[2 * i + 1] = static_cast<char>(i % 16 < 8 ? 0x10 : -0x10);
        const auto le = [](std::uint32_t v, int bytes) {
            QByteArray b;
            for (int i = 0; i < bytes; ++i)
                b += static_cast<char>((v >> (8 * i)) & 0xFF);
            return b;
        };
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write("RIFF" + le(36 + pcm.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(kRate, 4)
            + le(kRate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(pcm.size(), 4) + pcm);
    }

    QTemporaryDir root;
};

// The client as the program builds it (main.cpp): its own session with the
// table window and every subsystem, over fake services and fake outside
// sources the test watches: the relay's transport, the camera and a scripted
// props plug-in. `start` runs start-up with a command line whose game server
// is `server`, a loopback peer that keeps what the client sends.
struct ClientFixture {
    explicit ClientFixture(QSize screen = {1280, 1024}) : m_screen(screen) {}

    QByteArray line() const { return HallLine {.port = server.port(), .caption = "cap"}.text(); }
    bool start() { return start(line()); }
    bool start(const QByteArray& commandLine)
    {
        StartupInputs in;
        in.commandLine = commandLine;
        in.screen = m_screen;
        in.lockFolder = lockDir.path();
        return client.Form_Load(std::move(in));
    }
    // The login accepted, the props plug-in is loaded as the first player
    // information frame loads it.
    bool loadPlugin()
    {
        if (!server.arrived(kLoginFrameBytes))
            return false;
        server.acceptLogin();
        const auto connected = [this] {
            return c().Sysmsg[0]->count() > 0 && c().Sysmsg[0]->item(0)->text() == QString::fromUtf8("连接服务器成功！");
        };
        if (!WaitFor(connected, kClientLoopbackLimitMs))
            return false;
        TableAssemblyProbe(*client.assembly()).props().InitGameDll();
        plugin.calls.clear();
        return client.state.g_iPropState > 0;
    }
    // Whether the background music sounds on the effect channel; nothing
    // sounds while the device is closed.
    static bool musicPlaying() { return deviceOpen() && Mix_Playing(0) != 0; }
    static int musicVolume() { return deviceOpen() ? Mix_Volume(0, -1) : 0; }
    static bool deviceOpen()
    {
        int rate = 0;
        int channels = 0;
        Uint16 format = 0;
        return Mix_QuerySpec(&rate, &format, &channels) != 0;
    }
    // Whether the hall can reach the table under that caption.
    static bool hallListens(const QString& caption) { return SocketHallPoster().windowExists(caption); }

    MainForm& form() { return *client.mainForm(); }
    TableControls& c() { return form().c; }
    QString programDir() const { return folders.programDir(); }

    RuntimeFolder runtime;
    TestServices t;
    ProgramFolders folders;
    LoopbackPeer server;
    QTemporaryDir lockDir;
    ScriptedPlugin plugin;
    FakeVideoTransport* relay = nullptr;
    FakeCapture* capture = nullptr;
    ScriptedSource* plugins = nullptr;
    Client client {Services {t.clock, t.boxes, t.random, t.hall, t.exit, folders.programDir()}, sources()};
    QSize m_screen;

private:
    OutsideSources sources()
    {
        OutsideSources s;
        auto r = std::make_unique<FakeVideoTransport>();
        relay = r.get();
        auto cap = std::make_unique<FakeCapture>();
        capture = cap.get();
        auto p = std::make_unique<ScriptedSource>(plugin);
        plugins = p.get();
        s.relay = std::move(r);
        s.capture = std::move(cap);
        s.plugins = std::move(p);
        return s;
    }
};

inline const char* const kOwnHallTitle = "檀木山庄";

// A client built as the program builds it, over a scripted relay and camera
// and no props plug-in, started on screen under the hall title the scripts'
// players see, with a game server it never reaches; the bar's web addresses
// are kept instead of opened.
struct OwnClient {
    explicit OwnClient(QSize screen = {1280, 1024})
    {
        t.hall.windows = {QString::fromUtf8(kOwnHallTitle)};
        StartupInputs in;
        in.commandLine = HallLine {.port = 1}.text();
        in.screen = screen;
        in.lockFolder = lockDir.path();
        started = client.Form_Load(std::move(in));
        if (started) {
            client.mainForm()->showNormal();
            client.barActions()->setUrlOpener([this](const QUrl& url) {
                opened << url.toString();
                return true;
            });
        }
    }
    TableControls& c() { return client.mainForm()->c; }
    PictureBox& pic1() { return client.mainForm()->Pic1(); }
    void clickBar(int button) { QTest::mouseClick(&pic1(), Qt::LeftButton, {}, c().AnNiu[button]->rect().center().toPoint()); }
    bool hallMinimised() const
    {
        for (const auto& post : t.hall.posts)
            for (const HallMessage& m : post.messages)
                if (post.title == QString::fromUtf8(kOwnHallTitle) && m.msg == WM_SYSCOMMAND && m.wParam == SC_MINIMIZE)
                    return true;
        return false;
    }

    RuntimeFolder runtime;
    TestServices t;
    QTemporaryDir lockDir;
    Client client {t.services, TestOutsideSources()};
    bool started = false;
    QStringList opened;
};

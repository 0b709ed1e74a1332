#pragma once

#include "app/Client.h"
#include "app/MainForm.h"
#include "app/BarActions.h"
#include "support/HallLine.h"
#include "support/Recorders.h"
#include "support/RuntimeFolder.h"
#include "support/TestOutsideSources.h"
#include "support/TestServices.h"

#include <QTemporaryDir>
#include <QTest>

// The subsystems of a client whose ports bring them all, recorded into one log.
struct PeerRecorders {
    CallLog log;
    RecordingSound sound {log};
    RecordingVideo video {log};
    RecordingProps props {log};
    RecordingChat chat {log};
    RecordingWindows windows {log};
};

// A client over fake services and recorders, its session and table window
// among them, started on a screen of the given size with a command line.
struct ClientFixture : PeerRecorders {
    explicit ClientFixture(QSize screen = {1280, 1024}) : m_screen(screen) {}

    bool start(const QByteArray& line = HallLine {.caption = "cap"}.text())
    {
        StartupInputs in;
        in.commandLine = line;
        in.screen = m_screen;
        in.lockFolder = lockDir.path();
        return client.Form_Load(std::move(in));
    }

    TestServices t;
    RecordingSession session {log};
    RecordingTableWindow window {log};
    RecordingClaims bar {log};
    QTemporaryDir lockDir;
    Client client {t.services, ClientPorts {session, window, sound, video, props, chat, bar, windows}};
    QSize m_screen;

    MainForm& form() { return *client.mainForm(); }
    TableControls& c() { return form().c; }
};

inline const char* const kOwnHallTitle = "檀木山庄";

// The client as the program builds it (main.cpp): its own session with the
// table window and every subsystem, over a scripted relay and camera and no
// props plug-in; the bar wired to the client's windows and keys.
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

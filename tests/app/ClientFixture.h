#pragma once

#include "app/Client.h"
#include "app/MainForm.h"
#include "support/Recorders.h"
#include "support/TestServices.h"

#include <QTemporaryDir>

// The peers a client takes from outside, recorded into one log: with its own
// session the client brings the session, the table window and the claims.
struct PeerRecorders {
    CallLog log;
    RecordingSound sound {log};
    RecordingVideo video {log};
    RecordingProps props {log};
    RecordingChat chat {log};
    RecordingWindows windows {log};

    PeerPorts ports() { return PeerPorts {sound, video, props, chat, windows}; }
};

// A client over fake services and recorders, its session and table window
// among them, started on a screen of the given size with a command line.
struct ClientFixture : PeerRecorders {
    explicit ClientFixture(QSize screen = {1280, 1024}) : m_screen(screen) {}

    bool start(const QByteArray& line = "acc$key$127.0.0.1$7000$area$0$$$$$0$hall$cap$0$0$")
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

#pragma once

#include "app/Client.h"
#include "app/MainForm.h"
#include "app/StandIns.h"
#include "support/TestServices.h"

#include <QTemporaryDir>

// A client over fake services and recording stand-ins, started on a screen
// of the given size with a command line.
struct ClientFixture {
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
    CallLog log;
    RecordingSession session {log};
    RecordingSound sound {log};
    RecordingVideo video {log};
    RecordingProps props {log};
    RecordingWindows windows {log};
    RecordingButtonBar bar {log};
    QTemporaryDir lockDir;
    Client client {t.services, ClientPorts {session, sound, video, props, windows, bar}};
    QSize m_screen;

    MainForm& form() { return *client.mainForm(); }
    TableControls& c() { return form().c; }
};

#pragma once

#include "ScriptServer.h"

#include "app/Client.h"
#include "support/HallLine.h"
#include "support/RuntimeFolder.h"
#include "support/TestOutsideSources.h"
#include "support/TestServices.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

// The client as main() builds it, started against a game-server script played
// in this process, under the hall title the scripts' players see. `load`
// gives the server its script (text or file); `ok` says whether the script
// loaded and the client started. A watched user number starts the client in
// watch mode, with the hall's watching line.
struct ScriptedClientRig {
    explicit ScriptedClientRig(const std::function<bool(ScriptServer&)>& load,
                               std::optional<int> watchedUserNo = std::nullopt)
    {
        t.hall.windows = {QString::fromUtf8("檀木山庄")};
        ok = load(server) && server.listen();
        QObject::connect(&server, &ScriptServer::said, [this](const QString& text) { said << text; });
        server.run();
        StartupInputs in;
        in.commandLine = HallLine {.account = "demo", .key = "demokey", .port = server.port(),
                                   .watchedUserNo = watchedUserNo}.text();
        in.screen = {1280, 1024};
        in.lockFolder = lockDir.path();
        ok = ok && client.Form_Load(std::move(in));
    }

    RuntimeFolder runtime;
    ScriptServer server;
    QStringList said;
    TestServices t;
    QTemporaryDir lockDir;
    Client client {t.services, TestOutsideSources()};
    bool ok = false;
};

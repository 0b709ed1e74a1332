#include "app/ArgvScrub.h"
#include "app/Client.h"
#include "app/HallCommandLine.h"
#include "app/TableAssembly.h"
#include "app/VideoSetting.h"
#include "social/props/PluginSource.h"
#include "video/CaptureChoice.h"
#include "video/RelayTransport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <unistd.h>

namespace {

// Finds the secrets in the hall's line and overwrites them in the argument
// memory, so that other processes can no longer read them.
void hideSecrets(int argc, char** argv, const QByteArray& line)
{
    HallCommandLine parsed = ParseHallCommandLine(line);
    ScrubArguments(argc, argv, parsed.secretRanges);
    parsed.forgetSecrets();
}

// The engine's sandbox refuses to run as root and then ends the process; as
// root the panels stay off unless the sandbox was switched off on purpose.
WebViewFactory webViewsForThisUser()
{
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return nullptr;
    return CreateEngineWebView;
}

}  // namespace

int main(int argc, char** argv)
{
    // The engine wants one OpenGL context shared by all, made with the
    // application. Making it loads the whole OpenGL stack, so a client whose
    // panels cannot show goes without it.
    const WebViewFactory webViews = webViewsForThisUser();
    if (webViews && WebEngineBuiltIn())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);

    QByteArray line = JoinArguments(argc, argv);
    hideSecrets(argc, argv, line);

    RealClock clock;
    QtMessageBoxes boxes;
    RandomSource random;
    SocketHallPoster hall;
    RealProgramExit exit;
    const QString programDir = QCoreApplication::applicationDirPath();

    // The client builds its own session with the table window and every
    // subsystem on it; from outside it takes the video relay's transport,
    // which talks to tools/videorelay on the game server's host with the
    // relay's shared secret when one is set (read when start-up reads the
    // video switch), the camera, and the props
    // plug-in's loader, which looks in plugin/tools/ under the program folder
    // when the table first asks for it.
    OutsideSources sources;
    auto relay = std::make_unique<RelayTransport>();
    RelayTransport& relayTransport = *relay;
    sources.relay = std::move(relay);
    sources.capture = MakeCaptureSource();
    sources.plugins = std::make_unique<FolderPluginSource>(programDir);
    Client client(Services {clock, boxes, random, hall, exit, programDir}, std::move(sources));

    StartupInputs inputs;
    inputs.commandLine = std::move(line);
    inputs.screen = QGuiApplication::primaryScreen()->size();
    inputs.lockFolder = halllink::runtimeDir();
    inputs.webViews = webViews;
    inputs.readRelaySecret = [&relayTransport, &programDir] {
        relayTransport.SetSecret(ReadRelaySecret(programDir));
    };
    if (!client.Form_Load(std::move(inputs)))
        return 0;
    return application.exec();
}

#include "app/ArgvScrub.h"
#include "app/Client.h"
#include "app/HallCommandLine.h"
#include "app/VideoSetting.h"
#include "app/VideoWiring.h"
#include "social/props/PropBridge.h"
#include "video/CaptureChoice.h"
#include "video/RelayTransport.h"
#include "video/TableVideo.h"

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

    // The video, props, chat and sound are built here and bound once the
    // client exists; the client builds its own server session with the table
    // window, the hand cycle, the claims, the results and the watcher's view.
    // The video chat talks to the relay of tools/videorelay on the game
    // server's host, with the relay's shared secret when one is set.
    TableVideo video(std::make_unique<RelayTransport>(ReadRelaySecret(programDir)), MakeCaptureSource());
    // The props plug-in, looked up in plugin/tools/ under the program folder
    // when the table first asks for it.
    PropBridge props(std::make_unique<FolderPluginSource>(programDir));

    Client client(Services {clock, boxes, random, hall, exit, programDir}, PeerPorts {video, props});
    props.Bind(client.propHost());
    BindTableVideo(video, client, props);

    StartupInputs inputs;
    inputs.commandLine = std::move(line);
    inputs.screen = QGuiApplication::primaryScreen()->size();
    inputs.lockFolder = halllink::runtimeDir();
    inputs.webViews = webViews;
    if (!client.Form_Load(std::move(inputs)))
        return 0;
    return application.exec();
}

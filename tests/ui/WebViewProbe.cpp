// Probe for tests/e2e/webview_module_e2e.sh: loads the web-view module the
// way the client does and shows a page from a local server in a panel.
// Prints "ok: ..." and exits 0 when the page completed; 1 otherwise.
#include "ui/WebPanel.h"

#include <QApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

namespace {

// Reads the process's own memory map and looks for the web engine core library's name. It gives
// false when the map cannot be opened.
bool engineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

int fail(const char* why)
{
    std::printf("fail: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt WebEngine needs shared OpenGL contexts, and this attribute only takes effect when set
    // before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    // One page for every request.
    QTcpServer server;
    // With no port given, the system picks a free local port; serverPort() reads it back for the
    // URL.
    if (!server.listen(QHostAddress::LocalHost))
        return fail("no local port");
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        // Drains every pending connection on one signal. Each socket answers what it reads with
        // the same fixed page, then closes, so any path gets the page.
        while (QTcpSocket* s = server.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                s->readAll();
                s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 24\r\n\r\n<html><b>advert</b></html>");
                s->disconnectFromHost();
            });
        }
    });

    if (!WebEngineBuiltIn())
        return fail("no module beside the program");
    QWidget window;
    window.resize(200, 200);
    WebPanel panel(CreateEngineWebView(&window));
    if (!panel.available())
        return fail("no panel");
    // Together with the check after Navigate, this shows the engine library is loaded by the first
    // navigation and not when the panel is made.
    if (engineMapped())
        return fail("the engine was mapped before the first navigation");
    window.show();

    bool complete = false;
    bool error = false;
    // Both callbacks capture the flags and app by reference, and each ends the event loop so that
    // exec returns.
    panel.view()->onDocumentComplete = [&] { complete = true; app.quit(); };
    panel.view()->onNavigateError = [&] { error = true; app.quit(); };
    panel.control().setRect(QRectF(10, 10, 120, 100));
    if (!panel.Navigate(QStringLiteral("http://127.0.0.1:%1/ad").arg(server.serverPort())))
        return fail("navigate refused");
    panel.setVisible(true);
    if (!engineMapped())
        return fail("the engine is not mapped after the first navigation");
    // If neither callback fires within 60 s, this ends the loop with complete still false.
    QTimer::singleShot(60000, &app, &QApplication::quit);
    app.exec();
    if (error)
        return fail("navigation error");
    if (!complete)
        return fail("no page within 60 s");
    if (!panel.isVisible())
        return fail("panel hidden");
    // The first direct child of the view's widget is taken as the engine's view. Its class name is
    // printed, or "?" when there is none.
    QWidget* engineView = panel.view()->widget()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    std::printf("ok: module loaded, %s showed the page\n", engineView != nullptr ? engineView->metaObject()->className() : "?");
    return 0;
}

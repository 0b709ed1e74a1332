// The web-view module: the only part of the client that links Qt WebEngine
// (and with it Qt Quick and QML). The client loads it from its program folder
// the first time a web panel navigates (src/common/WebViewModule.cpp), so a run
// whose panels stay off never maps or relocates the engine.
#include "common/WebView.h"
#include "common/WebAddress.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// A page that follows only http and https links: a page from the server may
// not lead the view to local files or other schemes.
class WebOnlyPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return IsWebAddress(url); }
};

class EngineWebView final : public WebView {
public:
    explicit EngineWebView(QWidget* parent) : m_view(new QWebEngineView(parent))
    {
        m_view->setPage(new WebOnlyPage(m_view));
        // The panels never offer the page's context menu.
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        m_connection = QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this](bool ok) {
            if (ok && onDocumentComplete)
                onDocumentComplete();
            else if (!ok && onNavigateError)
                onNavigateError();
        });
    }
    ~EngineWebView() override { QObject::disconnect(m_connection); }
    QWidget* widget() override { return m_view; }
    void navigate(const QUrl& url) override { m_view->setUrl(url); }

private:
    QWebEngineView* m_view;
    QMetaObject::Connection m_connection;
};

}  // namespace

// The module's one entry: a new engine view inside parent, owned by the caller.
extern "C" Q_DECL_EXPORT WebView* mohe_create_web_view(QWidget* parent)
{
    return new EngineWebView(parent);
}

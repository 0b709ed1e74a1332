#include "app/WebPanel.h"

#ifdef MOHE_HAVE_WEBENGINE

#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// A page that follows only http and https links: a page from the server may
// not lead the view to local files or other schemes.
class WebOnlyPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        return WebPanel::IsWebAddress(url);
    }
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

std::unique_ptr<WebView> CreateEngineWebView(QWidget* parent)
{
    return std::make_unique<EngineWebView>(parent);
}

bool WebEngineBuiltIn()
{
    return true;
}

#else

std::unique_ptr<WebView> CreateEngineWebView(QWidget*)
{
    return nullptr;
}

bool WebEngineBuiltIn()
{
    return false;
}

#endif

#include "common/WebView.h"

#include "platform/ModuleEntry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The web-view module (src/webview), beside the executable.
constexpr const char* kModuleFile = "mohe-webview.so";
constexpr const char* kModuleEntry = "mohe_create_web_view";

using CreateFn = WebView* (*)(QWidget* parent);

QString programFolder()
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (main asks early).
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

// Loaded once, never unloaded: the views it made live until the process ends.
CreateFn moduleEntry(const QString& path)
{
    static QString loadedFrom;
    static CreateFn entry = nullptr;
    if (entry != nullptr && loadedFrom == path)
        return entry;
    auto fn = reinterpret_cast<CreateFn>(LoadModuleEntry(path, kModuleEntry, "web-view"));
    if (fn == nullptr)
        return nullptr;
    loadedFrom = path;
    entry = fn;
    return entry;
}

// The panel's widget until the engine is needed: an empty child that takes
// the panel's place, size and visibility. The first navigation loads the
// module and puts the engine's view inside it; when that fails, the panel
// reports a navigation error and never shows.
class PanelHost final : public QWidget {
public:
    using QWidget::QWidget;
    void setVisible(bool visible) override { QWidget::setVisible(visible && !failed); }
    bool failed = false;
};

class LazyEngineWebView final : public WebView {
public:
    LazyEngineWebView(QWidget* parent, QString modulePath)
        : m_host(new PanelHost(parent)), m_modulePath(std::move(modulePath))
    {
    }
    QWidget* widget() override { return m_host; }
    void navigate(const QUrl& url) override
    {
        if (!engine()) {
            if (onNavigateError)
                onNavigateError();
            return;
        }
        m_engine->navigate(url);
    }

private:
    bool engine()
    {
        if (m_engine)
            return true;
        if (!m_host || m_host->failed)
            return false;
        CreateFn create = moduleEntry(m_modulePath);
        m_engine.reset(create != nullptr ? create(m_host) : nullptr);
        if (!m_engine) {
            m_host->failed = true;
            m_host->hide();
            return false;
        }
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_engine->widget());
        m_engine->onDocumentComplete = [this] {
            if (onDocumentComplete)
                onDocumentComplete();
        };
        m_engine->onNavigateError = [this] {
            if (onNavigateError)
                onNavigateError();
        };
        return true;
    }

    QPointer<PanelHost> m_host;
    QString m_modulePath;
    std::unique_ptr<WebView> m_engine;
};

}  // namespace

QString WebViewModulePath()
{
    return programFolder() + QLatin1Char('/') + QLatin1String(kModuleFile);
}

WebViewFactory WebViewsFromModule(const QString& modulePath)
{
    if (!QFileInfo(modulePath).isFile())
        return nullptr;
    return [modulePath](QWidget* parent) -> std::unique_ptr<WebView> {
        return std::make_unique<LazyEngineWebView>(parent, modulePath);
    };
}

std::unique_ptr<WebView> CreateEngineWebView(QWidget* parent)
{
    const WebViewFactory views = WebViewsFromModule(WebViewModulePath());
    return views ? views(parent) : nullptr;
}

bool WebEngineBuiltIn()
{
    return QFileInfo(WebViewModulePath()).isFile();
}

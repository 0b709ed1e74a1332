#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

// The embedded web engine behind a panel. Without an engine in the build there
// is no view, and the panel stays hidden and does nothing.
class WebView {
public:
    virtual ~WebView() = default;
    virtual QWidget* widget() = 0;
    virtual void navigate(const QUrl& url) = 0;

    // Raised for every completed document and every failed navigation.
    std::function<void()> onDocumentComplete;
    std::function<void()> onNavigateError;
};

using WebViewFactory = std::function<std::unique_ptr<WebView>(QWidget* parent)>;

// The engine lives in the web-view module (src/webview), loaded from the
// program folder only, and only when a panel first navigates: until then a
// panel is an empty widget and the process has not mapped the engine.
// nullptr when the module is not beside the executable: the panels stay
// hidden. A module that is there but fails to load reports a navigation
// error, and that panel stays hidden.
std::unique_ptr<WebView> CreateEngineWebView(QWidget* parent);
// True when the module is beside the executable (callable before the
// application object exists).
bool WebEngineBuiltIn();
// The module's full path in the program folder.
QString WebViewModulePath();
// Panels over the module at modulePath, loaded on first navigation; nullptr
// when there is no such file.
WebViewFactory WebViewsFromModule(const QString& modulePath);

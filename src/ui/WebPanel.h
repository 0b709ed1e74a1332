#pragma once

#include "common/WebView.h"
#include "ui/WindowedControl.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

// One advertising panel of the table: a windowed control over the engine view.
class WebPanel {
public:
    WebPanel(std::unique_ptr<WebView> view);

    bool available() const { return m_view != nullptr; }
    WebView* view() const { return m_view.get(); }
    WindowedControl<QWidget>& control() { return m_control; }

    // Only http and https addresses are opened; anything else is ignored.
    bool Navigate(const QString& address);
    static bool IsWebAddress(const QUrl& url);

    void setVisible(bool visible);
    bool isVisible() const { return m_control.isVisible(); }
    void raise();

private:
    std::unique_ptr<WebView> m_view;
    WindowedControl<QWidget> m_control;
};

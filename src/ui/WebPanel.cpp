/*
 * Holds an optional web view and hides it at once. Only addresses that pass IsWebAddress after
 * trimming and strict parsing are opened; without a view every call does nothing and Navigate
 * returns false.
 */
#include "ui/WebPanel.h"

#include "common/WebAddress.h"

WebPanel::WebPanel(std::unique_ptr<WebView> view)
    : m_view(std::move(view)), m_control(m_view ? m_view->widget() : nullptr)
{
    if (m_view)
        m_view->widget()->hide();
}

bool WebPanel::IsWebAddress(const QUrl& url)
{
    return ::IsWebAddress(url);
}

bool WebPanel::Navigate(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!m_view || !IsWebAddress(url))
        return false;
    m_view->navigate(url);
    return true;
}

void WebPanel::setVisible(bool visible)
{
    if (m_view)
        m_control.setVisible(visible);
}

void WebPanel::raise()
{
    if (m_view)
        m_view->widget()->raise();
}

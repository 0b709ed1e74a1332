/*
 * Connects the two web panels' callbacks to this object's handlers, for each panel that has a
 * view. A completed page in the first panel places it kPanelInset pixels right of and below the
 * Bird picture, raises it and shows it. A navigation error hides the panel that reported it. An
 * error in the first panel also sets g_bAdNavFailed, after which later completed pages leave it
 * hidden.
 */
#include "app/AdvertPanels.h"

#include "ui/WebPanel.h"

namespace {
constexpr double kPanelInset = 2;  // pixels right of and below the advertising picture
}

AdvertPanels::AdvertPanels(TableControls& c, AppState& app) : m_c(c), m_app(app)
{
    if (WebView* v = c.WebBrowser1 != nullptr ? c.WebBrowser1->view() : nullptr) {
        v->onDocumentComplete = [this] { WebBrowser1_DocumentComplete(); };
        v->onNavigateError = [this] { WebBrowser1_NavigateError(); };
    }
    if (WebView* v = c.WebBrowser2 != nullptr ? c.WebBrowser2->view() : nullptr)
        v->onNavigateError = [this] { WebBrowser2_NavigateError(); };
}

void AdvertPanels::WebBrowser1_DocumentComplete()
{
    if (m_app.g_bAdNavFailed)
        return;
    WebPanel& panel = *m_c.WebBrowser1;
    panel.control().setTop(m_c.Bird->Top() + kPanelInset);
    panel.control().setLeft(m_c.Bird->Left() + kPanelInset);
    panel.raise();
    panel.setVisible(true);
}

void AdvertPanels::WebBrowser1_NavigateError()
{
    m_c.WebBrowser1->setVisible(false);
    m_app.g_bAdNavFailed = true;
}

void AdvertPanels::WebBrowser2_NavigateError()
{
    m_c.WebBrowser2->setVisible(false);
}

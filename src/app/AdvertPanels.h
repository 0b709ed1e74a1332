#pragma once

#include "app/AppState.h"
#include "ui/TableControls.h"

// The two advertising panels' own events: a completed page shows the advert
// panel over the advertising picture; a failed navigation hides the panel
// that reports it, and the advert panel for the rest of the run.
class AdvertPanels {
public:
    AdvertPanels(TableControls& c, AppState& app);

    void WebBrowser1_DocumentComplete();
    void WebBrowser1_NavigateError();
    void WebBrowser2_NavigateError();

private:
    TableControls& m_c;
    AppState& m_app;
};

#pragma once

#include <QString>

// A web panel of the table (the advert panel WebBrowser1, the seat-shuffle
// panel WebBrowser2) as the window's controls use it; the client puts its web
// engine behind it. Without an engine the panel stays hidden.
class TablePanel {
public:
    virtual ~TablePanel() = default;
    // Only http and https addresses are opened.
    virtual void Navigate(const QString& address) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void raise() = 0;
};

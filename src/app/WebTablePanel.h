#pragma once

#include "app/WebPanel.h"
#include "ui/TablePanel.h"

// A web panel of the main window as the table window's controls use it; a
// missing panel does nothing.
class WebTablePanel final : public TablePanel {
public:
    explicit WebTablePanel(WebPanel* panel) : m_panel(panel) {}

    void Navigate(const QString& address) override
    {
        if (m_panel != nullptr)
            m_panel->Navigate(address);
    }
    void setVisible(bool visible) override
    {
        if (m_panel != nullptr)
            m_panel->setVisible(visible);
    }
    void raise() override
    {
        if (m_panel != nullptr)
            m_panel->raise();
    }

private:
    WebPanel* m_panel;
};

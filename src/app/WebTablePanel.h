#pragma once

#include "ui/WebPanel.h"
#include "ui/TablePanel.h"

// A web panel of the main window as the table window's controls use it. It
// follows the catalogue's entry, since start-up puts the engine's panels in
// place after the window exists; a missing panel does nothing.
class WebTablePanel final : public TablePanel {
public:
    explicit WebTablePanel(WebPanel* const& panel) : m_panel(panel) {}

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
    WebPanel* const& m_panel;
};

#pragma once

#include "results/Results.h"

class TableWindowControls;

// The results as far as they are built: the kong and hu popup on the table
// window is hidden; the notices and boards are not shown yet.
class WindowResults final : public NullResults {
public:
    explicit WindowResults(TableWindowControls& window) : m_window(window) {}
    void HideXiaYu() override;

private:
    TableWindowControls& m_window;
};

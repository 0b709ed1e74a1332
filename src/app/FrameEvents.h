#pragma once

#include "app/FrameSkin.h"
#include "claims/Claims.h"
#include "ui/NamedWindows.h"

class MainForm;

// The frame's mouse handling: button pictures, the two button commands and
// dragging the window by its title bar.
class FrameEvents {
public:
    FrameEvents(MainForm& form, AppState& app, Claims& bar, NamedWindows& windows);

    void ImgClose_Click();
    void ImgMin_Click();
    void LbMove_MouseDown(Qt::MouseButton button);

    FrameButtons& buttons() { return m_buttons; }

private:
    void onFormMouseMove(TableItem* item);

    MainForm& m_form;
    FrameButtons m_buttons;
    Claims& m_bar;
    NamedWindows& m_windows;
};

#include "ui/StartButtons.h"

#include "common/PictureResources.h"
#include "ui/TableControls.h"

namespace {

constexpr int kStartButtons = 3;
constexpr int kReadyButton = 2;
// Button-table entries: the start picture of bar button i at 2 × i, the
// ready button's start picture, the continue picture.
constexpr int kReadyStartEntry = 4;
constexpr int kContinueEntry = 6;

}  // namespace

StartButtons::StartButtons(TableControls& controls, PictureResources& pictures) : m_c(controls), m_pictures(pictures)
{
}

void StartButtons::loadButton(int button, int entry)
{
    if (m_c.AnNiu[button] == nullptr)
        return;
    m_pictures.LoadResPicture(
        m_pictures.g_sResButton[static_cast<std::size_t>(entry)], QStringLiteral("GIF"), *m_c.AnNiu[button]);
}

void StartButtons::DisableStartButtons()
{
    for (int i = 0; i < kStartButtons; ++i) {
        m_c.AnNiu[i]->setEnabled(false);
        // The odd entries are the buttons' greyed pictures.
        loadButton(i, 2 * i + 1);
    }
}

void StartButtons::ShowContinueButton()
{
    loadButton(kReadyButton, kContinueEntry);
}

void StartButtons::ShowReadyStart()
{
    loadButton(kReadyButton, kReadyStartEntry);
}

#pragma once

class PictureResources;
struct TableControls;

// The bar's start buttons AnNiu(0..2); the third is also the ready and
// continue button.
class StartButtons {
public:
    StartButtons(TableControls& controls, PictureResources& pictures);

    // All three disabled with their greyed pictures.
    void DisableStartButtons();
    void ShowContinueButton();
    // The ready button's start picture.
    void ShowReadyStart();

private:
    void loadButton(int button, int entry);

    TableControls& m_c;
    PictureResources& m_pictures;
};

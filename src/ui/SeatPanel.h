#pragma once

#include <QString>

class PictureResources;
struct TableControls;

// The controls of the four screen positions: the ready mark OK(p), the
// portrait Tou(p) and the labels Nid(p), Cash(p) and Level(p). Positions
// outside 0..3 change nothing and read as empty.
class SeatPanel {
public:
    SeatPanel(TableControls& controls, PictureResources& pictures);

    // Shown in front, or hidden.
    void SetReadyMark(int position, bool shown);
    bool ReadyMarkShown(int position) const;
    // Tou(p) shows portrait g_sResFace(faceIndex); a negative index empties it.
    void ShowPortrait(int position, int faceIndex);
    // Tou(p) hidden and disabled, or shown again.
    void SetPortraitShown(int position, bool shown);
    void SetSeatLabels(int position, const QString& nid, const QString& cash, const QString& level);
    QString NidCaption(int position) const;
    void SetCash(int position, const QString& text);
    void SetLevelTitle(int position, const QString& title);
    // Ready mark hidden, portrait without picture, the three labels empty.
    void ClearSeat(int position);

private:
    static bool ValidPosition(int position);

    TableControls& m_c;
    PictureResources& m_pictures;
};

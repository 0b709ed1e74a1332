#pragma once

#include <QRectF>

// The controls of the table window that the player's answers to an offer
// change: the five claim buttons Operation(0..4), the kong choice pictures
// Gang(0..4), the own ready-hand mark and the pointer over a tile image.
class ClaimsView {
public:
    virtual ~ClaimsView() = default;
    virtual void HideClaimButton(int op) = 0;
    // The button's plain picture, disabled (it stays in view when it was).
    virtual void PlainClaimButton(int op) = 0;
    virtual bool ClaimButtonVisible(int op) const = 0;
    virtual QRectF ClaimButtonRect(int op) const = 0;
    // imgTing(0), in front.
    virtual void ShowOwnReadyMark() = 0;
    // Kong picture j with a tile picture (0..179), in front and enabled.
    virtual void ShowKongPicture(int j, int picture, const QRectF& at) = 0;
    // Every kong picture disabled and hidden.
    virtual void HideKongPictures() = 0;
    // The tile image's pointer: the custom one (true) or the default.
    virtual void SetTilePointer(int img, bool custom) = 0;
    virtual bool TilePointer(int img) const = 0;
};

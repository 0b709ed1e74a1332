#pragma once

#include "claims/ButtonBar.h"
#include "claims/Claims.h"
#include "claims/ClaimsView.h"
#include "claims/OfferActions.h"
#include "claims/OfferSession.h"
#include "claims/TimeoutPlay.h"
#include "common/CommandSender.h"
#include "common/SoundPlayer.h"
#include "common/TableState.h"
#include "common/TileBoard.h"

#include <array>

class PictureResources;
class TableItem;
class ClaimDisplay;
class ClaimButtons;
class TableWindow;
struct TableControls;

// What the claims work on in the window: the table window, its claim buttons
// and its controls, the pictures, the shared state and the records the
// player's answers write (the own play, the time-out count and start button,
// the countdown and the bar's buttons), the session (commands and the turn
// countdown), the tile board and the sound.
struct WindowClaimsPorts {
    TableWindow& window;
    ClaimButtons& claimButtons;
    TableControls& controls;
    PictureResources& pictures;
    const TableState& state;
    OwnPlayRecords play;
    Switches& switches;
    TableSeating& seating;
    CommandSender& sender;
    OfferSession& session;
    ReadySession& ready;
    TileBoard& board;
    SoundPlayer& sound;
    // Shows the claims on the scene: bubbles, melds, kongs and hu.
    ClaimDisplay& display;
};

// The claims on the table window: the claim buttons of an offer and what the
// player does with them, the own hand tiles under the mouse, and the button
// bar, and the answer given for the player when the turn countdown runs out.
// The mouse on the table reaches them from here; confirmed claims go to the
// claim display.
class WindowClaims final : public Claims, private ClaimsView, private BarView {
public:
    explicit WindowClaims(WindowClaimsPorts ports);

    void ResetClaimButtons() override;
    void ResetMousePointer() override;
    void OfferClaimButton(int op) override;
    void ShowClaimButtons() override;
    void ShowReadyHandMark(int position) override;
    // Time-out play of the turn countdown.
    void AutoPlay() override { m_timeout.AutoPlay(); }
    void AutoDiscard() override { m_timeout.AutoDiscard(); }
    void AnswerReadyHand() override { m_timeout.AnswerReadyHand(); }
    void OwnDiscardPlayed(std::int16_t tile) override { m_offer.OwnDiscardPlayed(tile); }
    void AnNiu_Click(int index) override { m_bar.AnNiu_Click(index); }

    // The client's own actions for the bar (its windows and keys).
    void setBarPort(BarPort* port) { m_bar.setPort(port); }
    OfferActions& offer() { return m_offer; }
    ButtonBar& bar() { return m_bar; }

    // Confirmed claims go to the claim display.
    void ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& extra) override;
    void BubbleTick() override;

private:
    // ClaimsView
    void HideClaimButton(int op) override;
    void PlainClaimButton(int op) override;
    bool ClaimButtonVisible(int op) const override;
    QRectF ClaimButtonRect(int op) const override;
    void ShowOwnReadyMark() override;
    void ShowKongPicture(int j, int picture, const QRectF& at) override;
    void HideKongPictures() override;
    void SetTilePointer(int img, bool custom) override;
    bool TilePointer(int img) const override;
    // BarView
    void SetBarPicture(int button, int entry) override;
    void ShowOwnOkMark() override;
    void HideReadyCountdown() override;
    void OpenShufflePanel(const QString& adUrl) override;

    void connectMouse();
    TableItem* kongPicture(int j);

    WindowClaimsPorts m_p;
    ClaimDisplay& m_display;
    OfferActions m_offer;
    ButtonBar m_bar;
    TimeoutPlay m_timeout;
    std::array<TableItem*, OfferActions::kKongPictures> m_gang {};
};

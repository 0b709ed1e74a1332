#pragma once

#include "app/AppState.h"
#include "social/Props.h"
#include "common/TableState.h"
#include "ui/TableControls.h"

#include <QObject>
#include <QPointF>

#include <memory>

class InfoCard;
class MainForm;

// The player information card and the doubling tooltips: the mouse-over
// handlers of the seats' portraits, labels and remote video views, and the
// card and overlay part of the table's own mouse move.
class PlayerCard final : public QObject {
public:
    PlayerCard(MainForm& form, AppState& app, const TableState& state, Props& props, DesignArtSource art);
    ~PlayerCard() override;

    // Also called by the main tick when the plug-in asks for a card.
    void Tou_MouseMove(int position);
    // x and y in twips, relative to the view.
    void vshow_MouseMove(int position, double xTwips, double yTwips);
    void imgBeishu_MouseMove() { diceTooltips(); }
    void lblDifen_MouseMove() { diceTooltips(); }
    void Imgwealth_MouseMove() { wealthTooltips(); }
    void lbwealth_MouseMove() { wealthTooltips(); }
    // The mouse left the floating elements for the table itself.
    void tableMouseMove();

    // nullptr while the card is not loaded.
    InfoCard* Information() const { return m_card.get(); }
    bool isVisible() const;
    void hide();
    void unload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InfoCard& card();
    bool fillFor(int position);
    void showAtTwips(double left, double top);
    void onTableItemMove(TableItem* item);
    void diceTooltips();
    void wealthTooltips();

    MainForm& m_form;
    AppState& m_app;
    const TableState& m_state;
    Props& m_props;
    DesignArtSource m_art;
    std::unique_ptr<InfoCard> m_card;
};

#pragma once

#include "results/Boards.h"
#include "results/NoticePopup.h"
#include "results/Results.h"
#include "results/settlement/ScoreBoardsTarget.h"
#include "results/settlement/Settlement.h"

#include <functional>

class PictureResources;
class TableWindow;
struct TableControls;
struct TableState;

// The results on the table window: the kong and hu notices with their popup,
// the kong ledger and hu bookkeeping, the score and hero boards and the round
// record file, the settlement log, the round summary and the drawn-hand
// result on those boards.
class WindowResults : public Results {
public:
    struct Parts {
        QWidget& mainWindow;
        TableControls& controls;
        const TableWindow& window;
        PictureResources& pictures;
        QString programDir;
        // The room's base stake in coins (the kong notice's unit).
        std::function<std::int64_t()> roomBase;
        // The wealth multiple as the table showed it at the hand start.
        std::function<QString()> wealthMultiple;
    };

    // The notices write the kong ledger, the hu tallies and the hu marks; the
    // settlement writes what Settlement::Records names.
    WindowResults(const TableState& table, Settlement::Records records, Parts parts);

    void ShowGangNotice(int position, std::int16_t kind, const ClaimTiles& tiles) override;
    void ShowHuNotice() override;
    void BuildSettleLog() override;
    void ShowRoundScore() override;
    void ShowHuangZhuang() override;
    void HideXiaYu() override;

    void ClearScoreList(int list) override;
    void ShowScorePortrait(int position, int faceIndex) override;
    void SetScoreName(int position, const QString& name) override;
    void SetScorePortraitTag(int position, int faceIndex) override;
    void SetScoreColumn(int position, int faceIndex, const QString& nickName) override;
    void SetHeroColumn(int position, int faceIndex, const QString& nickName) override;
    void ShowScoreBoard() override;
    void CentreScoreBoard() override;
    void ShowBoards() override;
    void SetScoreNameColour(int position, std::int32_t colour) override;
    void ResetResults() override;

    Boards& boards() { return m_boards; }
    NoticePopup& popup() { return m_popup; }

private:
    // A popup only over a table the player sees.
    bool mayPopUp() const;
    static SettleReads settleReads(const Parts& parts);

    const TableState& m_table;
    HandTallies& m_tallies;
    TileDisplay& m_tiles;
    const TableWindow& m_window;
    std::function<std::int64_t()> m_roomBase;
    NoticePopup m_popup;
    Boards m_boards;
    ScoreBoardsTarget m_settleBoards;
    Settlement m_settlement;
};

/*
 * Owns the score and hero boards, made on first use over the main window, and the per-hand record
 * store in the program folder. Choosing a hand on the hero board, or closing the score board,
 * loads that hand's record into the score board; SaveJuRecord copies the board back out. Each
 * pop-up path first checks mayPopUp. m_scorePlaced makes the first showing of the score board
 * centre it over the main window. Boards are addressed by the names "Score" and "Hero".
 */
#include "results/Boards.h"

#include "common/TableState.h"
#include "platform/DebugLog.h"
#include "results/HeroBoard.h"
#include "results/ScoreBoard.h"
#include "ui/TableControls.h"
#include "ui/TableWindow.h"

#include <utility>

namespace {

const QString kScore = QStringLiteral("Score");
const QString kHero = QStringLiteral("Hero");

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// A portrait index as text; -1 when it is not one of the 20 portraits.
int faceIndex(const QString& text)
{
    bool ok = false;
    const int k = text.trimmed().toInt(&ok);
    // " 7 " gives 7; "20" and "x" give -1.
    return ok && k >= 0 && k < ScoreBoard::kFaces ? k : -1;
}

}  // namespace

Boards::Boards(QWidget& mainWindow, const TableWindow& window, const TableControls& controls, PictureSource& pictures,
    QPixmap heroBackground, const std::array<int, 20>& g_sResFace, const TableState& table, const QString& programDir)
    : m_main(&mainWindow)
    , m_window(window)
    , m_pictures(pictures)
    , m_faces(g_sResFace)
    , m_table(table)
    , m_record(programDir)
    , m_controls(controls)
    , m_heroBack(std::move(heroBackground))
{
}

Boards::~Boards()
{
    // Boards still alive are deleted along with this object.
    delete m_score;
    delete m_hero;
}

ScoreBoard& Boards::score()
{
    if (m_score.isNull()) {
        m_score = new ScoreBoard(m_main, m_pictures, m_faces);
        // Closing the score board reloads the record of the current hand number, juNum.
        QObject::connect(m_score, &ScoreBoard::closeClicked, m_score, [this] { LoadJuRecord(m_table.juNum); });
    }
    return *m_score;
}

HeroBoard& Boards::hero()
{
    if (m_hero.isNull()) {
        m_hero = new HeroBoard(m_main, m_pictures, m_faces);
        // A null background leaves the hero board's own picture.
        if (!m_heroBack.isNull())
            m_hero->setBackgroundPicture(m_heroBack);
        QObject::connect(m_hero, &HeroBoard::handChosen, m_hero, [this](int number) { handChosen(number); });
    }
    return *m_hero;
}

void Boards::handChosen(int number)
{
    LoadJuRecord(number);
    // The record still loads under the boss key, but the board is not raised.
    if (m_table.g_bBossKey)
        return;
    score().showInFront();
}

void Boards::SaveJuRecord(int n)
{
    ScoreBoard& board = score();
    BoardRecord r;
    // One name, portrait index and colour per column, then the lines of each list.
    for (int i = 0; i < ScoreBoard::kColumns; ++i) {
        r.names[at(i)] = m_table.g_ScoreHead[at(i)].NickName;
        r.picIndex[at(i)] = m_table.g_ScoreHead[at(i)].PicIndex;
        r.colours[at(i)] = board.listColour(i);
    }
    for (int i = 0; i < ScoreBoard::kLists; ++i)
        r.lists[at(i)] = board.lines(i);
    m_record.SaveJuRecord(n, r);
}

void Boards::LoadJuRecord(int n)
{
    const std::optional<BoardRecord> r = m_record.LoadJuRecord(n);
    // A hand with no record leaves the board as it is.
    if (r)
        applyRecord(*r);
}

void Boards::applyRecord(const BoardRecord& r)
{
    ScoreBoard& board = score();
    for (int i = 0; i < ScoreBoard::kColumns; ++i) {
        board.setName(i, r.names[at(i)]);
        const QString& pic = r.picIndex[at(i)];
        // Portrait text that is out of range is logged; empty text is skipped silently.
        const int k = faceIndex(pic);
        if (k >= 0)
            board.setPortrait(i, k);
        else if (!pic.isEmpty())
            debuglog::line(QStringLiteral("record portrait index %1 of column %2 ignored").arg(pic).arg(i));
    }
    for (int i = 0; i < ScoreBoard::kLists; ++i)
        board.setLines(i, r.lists[at(i)]);
    for (int i = 0; i < ScoreBoard::kColumns; ++i)
        board.setListColour(i, r.colours[at(i)]);
}

bool Boards::mayPopUp() const
{
    // Nothing pops up while the main window is minimised or the boss key is on.
    return m_window.MainWindowState() != TableWindow::WindowState::Minimized && !m_table.g_bBossKey;
}

QRect Boards::mainRect() const
{
    return m_main.isNull() ? QRect() : m_main->frameGeometry();
}

void Boards::showScore()
{
    if (!mayPopUp())
        return;
    // The first showing centres the board; later showings keep its position.
    if (!m_scorePlaced) {
        centreScore();
        return;
    }
    score().showInFront();
}

void Boards::centreScore()
{
    if (!mayPopUp())
        return;
    m_scorePlaced = true;
    score().showCentredOver(mainRect());
}

void Boards::showResult()
{
    if (!mayPopUp())
        return;
    m_scorePlaced = true;
    // Without Pic1, the board centres over the main window instead.
    const QWidget* pic1 = m_controls.Pic1;
    if (pic1 == nullptr) {
        score().showCentredOver(mainRect());
        return;
    }
    score().showCentredOver(QRect(pic1->mapToGlobal(QPoint(0, 0)), pic1->size()));
}

void Boards::showBoth()
{
    if (!mayPopUp())
        return;
    // The hero board is centred first, then the score board goes through showScore, which puts it
    // in front.
    hero().showCentredOver(mainRect());
    showScore();
}

void Boards::reset()
{
    if (!m_hero.isNull()) {
        m_hero->clearAll();
        m_hero->hide();
    }
    if (!m_score.isNull()) {
        m_score->clearAll();
        m_score->hide();
    }
    // Stored hand records are deleted as well.
    m_record.Delete();
}

void Boards::Unload(const QString& name)
{
    if (name == kScore) {
        delete m_score;
        // Cleared, so the next score board is centred again.
        m_scorePlaced = false;
    } else if (name == kHero) {
        delete m_hero;
    }
}

void Boards::Hide(const QString& name)
{
    if (name == kScore && !m_score.isNull())
        m_score->hide();
    else if (name == kHero && !m_hero.isNull())
        m_hero->hide();
}

bool Boards::IsVisible(const QString& name) const
{
    if (name == kScore)
        return !m_score.isNull() && m_score->isVisible();
    if (name == kHero)
        return !m_hero.isNull() && m_hero->isVisible();
    return false;
}

QSize Boards::SizeOf(const QString& name) const
{
    if (name == kScore)
        return ScoreBoard::kSize;
    if (name == kHero)
        return HeroBoard::kSize;
    return {};
}

int Boards::lastFinishedHand() const
{
    // juNum 5 during a hand gives 4; between hands it gives 5.
    return m_table.g_bHandInPlay ? m_table.juNum - 1 : m_table.juNum;
}

void Boards::ShowTopmostAt(const QString& name, QPoint topLeft)
{
    if (name == kScore) {
        LoadJuRecord(lastFinishedHand());
        ScoreBoard& board = score();
        m_scorePlaced = true;
        board.move(topLeft);
        board.showInFront();
    } else if (name == kHero) {
        HeroBoard& board = hero();
        board.move(topLeft);
        // Clears only the minimised bit and keeps the other window-state bits.
        board.setWindowState(board.windowState() & ~Qt::WindowMinimized);
        board.show();
        board.raise();
        // The hero board is shown alone, so the score board is hidden.
        if (!m_score.isNull())
            m_score->hide();
    }
}

/*
 * Implements the recorders' out-of-line methods: each formats its call and arguments into one text
 * line for the shared CallLog, and some also keep state that a matching query reads back or
 * rewrite an in/out argument from a field the test set. Where a method both stores and logs, the
 * order decides what an onRecord hook sees: RestoreMainWindow, SetSeatLabels, ShowWealth, the
 * sysmsg pair and CloseShufflePanel store first, while SetReadyMark, ClearSeatDisplay and
 * LayRestoredSeat log first, so a hook sees the old state. Positions outside 0..3 are still logged
 * but change no stored state.
 */
#include "support/Recorders.h"

#include <algorithm>
#include <utility>

namespace {

// Renders the values as decimals separated by single spaces, so {17, 18, 19} gives "17 18 19"; an
// empty span gives an empty string, leaving a trailing space in lines such as "RevealHand 2 ".
QString join(std::span<const std::int16_t> values)
{
    QStringList parts;
    for (std::int16_t v : values)
        parts.append(QString::number(v));
    return parts.join(QLatin1Char(' '));
}

// The four seat positions are 0 to 3; each array indexed by position here has four entries, and
// this check keeps an out-of-range position from indexing past them.
bool validPosition(int position)
{
    return position >= 0 && position < 4;
}

}  // namespace

int CallLog::count(const QString& prefix) const
{
    // Matches by prefix, not by whole name: "ShowWealth" also counts "ShowWealthMinimum …" and
    // "ShowWealthRuleLabels", "SetScoreName" counts "SetScoreNameColour …", and "ShowGangNotice"
    // counts the results' and the boards' lines alike; add the trailing space to stop at the name.
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const QString& c) { return c.startsWith(prefix); }));
}

QStringList CallLog::with(const QString& prefix) const
{
    // Keeps the matching lines in call order, by the same prefix rule as count.
    QStringList out;
    for (const QString& c : calls)
        if (c.startsWith(prefix))
            out.append(c);
    return out;
}

QString CallLog::last(const QString& prefix) const
{
    // Walks from the newest line backwards, so the first match found is the latest one.
    for (auto it = calls.crbegin(); it != calls.crend(); ++it)
        if (it->startsWith(prefix))
            return *it;
    return {};
}

// Table window.

void RecordingTableWindow::RestoreMainWindow()
{
    // Stored before logging, so a hook run by the log already reads Normal from MainWindowState.
    windowState = WindowState::Normal;
    m_log.add(QStringLiteral("RestoreMainWindow"));
}

void RecordingTableWindow::PassOnHallMessage(const HallMessage& message)
{
    // The message code is logged in lowercase hex without padding: 255 gives "PassOnHallMessage
    // 0xff".
    m_log.add(QStringLiteral("PassOnHallMessage 0x%1").arg(message.msg, 0, 16));
}

void RecordingTableWindow::SetReadyMark(int position, bool shown)
{
    // Logged before the mark is stored, so a hook calling ReadyMarkShown during this call gets the
    // previous value; bools log as 0 or 1.
    m_log.add(QStringLiteral("SetReadyMark %1 %2").arg(position).arg(shown));
    if (validPosition(position))
        readyMarks[static_cast<std::size_t>(position)] = shown;
}

bool RecordingTableWindow::ReadyMarkShown(int position) const
{
    // An out-of-range position answers false instead of indexing the array.
    return validPosition(position) && readyMarks[static_cast<std::size_t>(position)];
}

void RecordingTableWindow::ShowPortrait(int position, int faceIndex)
{
    m_log.add(QStringLiteral("ShowPortrait %1 %2").arg(position).arg(faceIndex));
}

void RecordingTableWindow::SetPortraitShown(int position, bool shown)
{
    m_log.add(QStringLiteral("SetPortraitShown %1 %2").arg(position).arg(shown));
}

void RecordingTableWindow::SetSeatLabels(int position, const QString& nidText, const QString& cash,
    const QString& level)
{
    // The nid is stored before logging, so NidCaption already answers it inside a hook; cash and
    // level are only logged, joined with '|', e.g. "SetSeatLabels 0 n1|100|2".
    if (validPosition(position))
        nid[static_cast<std::size_t>(position)] = nidText;
    m_log.add(QStringLiteral("SetSeatLabels %1 %2|%3|%4").arg(position).arg(nidText, cash, level));
}

QString RecordingTableWindow::NidCaption(int position) const
{
    // What the last SetSeatLabels stored for that position, or empty after ClearSeatDisplay or for
    // a position outside 0..3.
    return validPosition(position) ? nid[static_cast<std::size_t>(position)] : QString();
}

void RecordingTableWindow::SetCash(int position, const QString& text)
{
    m_log.add(QStringLiteral("SetCash %1 %2").arg(position).arg(text));
}

void RecordingTableWindow::SetLevelTitle(int position, const QString& title)
{
    m_log.add(QStringLiteral("SetLevelTitle %1 %2").arg(position).arg(title));
}

void RecordingTableWindow::ClearSeatDisplay(int position)
{
    // Logs first, then resets both the ready mark and the stored nid of that seat; an invalid
    // position is only logged.
    m_log.add(QStringLiteral("ClearSeatDisplay %1").arg(position));
    if (validPosition(position)) {
        readyMarks[static_cast<std::size_t>(position)] = false;
        nid[static_cast<std::size_t>(position)].clear();
    }
}

void RecordingTableWindow::ShowReadyCountdown(int seconds)
{
    m_log.add(QStringLiteral("ShowReadyCountdown %1").arg(seconds));
}

void RecordingTableWindow::ShowTurnCountdown(int seconds)
{
    m_log.add(QStringLiteral("ShowTurnCountdown %1").arg(seconds));
}

void RecordingTableWindow::ShowDiceDouble(int die0, int die1)
{
    m_log.add(QStringLiteral("ShowDiceDouble %1 %2").arg(die0).arg(die1));
}

void RecordingTableWindow::SetDiceDoublingLabel(bool shown)
{
    m_log.add(QStringLiteral("SetDiceDoublingLabel %1").arg(shown));
}

void RecordingTableWindow::ShowWealth(const QString& caption)
{
    // Stored before logging, so WealthCaption answers the new caption within a hook; the caption
    // is appended, not substituted, so an empty one logs as "ShowWealth ".
    wealthCaption = caption;
    m_log.add(QStringLiteral("ShowWealth ") + caption);
}

void RecordingTableWindow::ShowWealthMinimum(const QString& caption, int fontSize)
{
    m_log.add(QStringLiteral("ShowWealthMinimum %1 %2").arg(caption).arg(fontSize));
}

void RecordingTableWindow::PlaceWealthLabel(bool wide)
{
    m_log.add(wide ? QStringLiteral("PlaceWealthLabel wide") : QStringLiteral("PlaceWealthLabel narrow"));
}

void RecordingTableWindow::ClearSysmsg(int line)
{
    // line & 1 folds any line number onto the two lists, so 2 clears list 0 and 3 clears list 1,
    // and at() never gets an index past 1.
    sysmsg.at(line & 1).clear();
    m_log.add(QStringLiteral("ClearSysmsg %1").arg(line));
}

void RecordingTableWindow::AddSysmsg(int line, const QString& text)
{
    // Appends to the same folded list through AppendBounded before logging; SysmsgEntry reads
    // entry 0 of it, so the line added first after a clear is the one reported.
    AppendBounded(sysmsg.at(line & 1), text);
    m_log.add(QStringLiteral("AddSysmsg %1 %2").arg(line).arg(text));
}

void RecordingTableWindow::OpenShufflePanel(const QString& text, const QString& url)
{
    m_log.add(QStringLiteral("OpenShufflePanel %1 %2").arg(text, url));
}

void RecordingTableWindow::CloseShufflePanel()
{
    // OpenShufflePanel only logs, so the flag becomes true only when a test sets it; this clears
    // it before the line is logged.
    shuffleActive = false;
    m_log.add(QStringLiteral("CloseShufflePanel"));
}

// Hand cycle.

void RecordingHandCycle::RollDice(int dealerPosition, TileValues& values)
{
    // Zeros are replaced in the caller's own values before logging, so {0, 5} logs as "1 5" and
    // the caller reads back {1, 5}.
    for (std::int16_t& v : values)
        if (v == 0)
            v = 1;
    m_log.add(QStringLiteral("RollDice %1 %2").arg(dealerPosition).arg(join(values)));
}

void RecordingHandCycle::DealToSeat(std::uint8_t seat, int count, const TileValues& tiles)
{
    m_log.add(QStringLiteral("DealToSeat %1 %2 %3").arg(seat).arg(count).arg(join(tiles)));
}

void RecordingHandCycle::ShowDiscard(std::uint8_t seat, std::int16_t tile, std::int16_t img)
{
    m_log.add(QStringLiteral("ShowDiscard %1 %2 %3").arg(seat).arg(tile).arg(img));
}

void RecordingHandCycle::RevealHand(std::uint8_t seat, const TileValues& tiles)
{
    m_log.add(QStringLiteral("RevealHand %1 %2").arg(seat).arg(join(tiles)));
}

// Claims, results, spectator.

void RecordingClaims::ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& extra)
{
    // The incoming extra is logged first and then overwritten with actionExtraOut, so the line
    // shows the caller's value and the caller afterwards reads the test's value.
    m_log.add(QStringLiteral("ShowAction %1 %2 %3 %4").arg(action).arg(seat).arg(join(tiles)).arg(extra));
    extra = actionExtraOut;
}

void RecordingResults::ShowGangNotice(int position, std::int16_t kind, const ClaimTiles& tiles)
{
    m_log.add(QStringLiteral("ShowGangNotice %1 %2 %3").arg(position).arg(kind).arg(join(tiles)));
}

void RecordingTableBoards::ShowGangNotice(int position, std::int16_t kind, const ClaimTiles& tiles)
{
    // Writes the same text as RecordingResults::ShowGangNotice, so a line alone does not tell
    // which of the two received the call.
    m_log.add(QStringLiteral("ShowGangNotice %1 %2 %3").arg(position).arg(kind).arg(join(tiles)));
}

void RecordingResults::ShowScorePortrait(int position, int faceIndex)
{
    m_log.add(QStringLiteral("ShowScorePortrait %1 %2").arg(position).arg(faceIndex));
}

void RecordingResults::SetScoreName(int position, const QString& name)
{
    m_log.add(QStringLiteral("SetScoreName %1 %2").arg(position).arg(name));
}

void RecordingResults::SetScorePortraitTag(int position, int faceIndex)
{
    m_log.add(QStringLiteral("SetScorePortraitTag %1 %2").arg(position).arg(faceIndex));
}

void RecordingResults::SetScoreColumn(int position, int faceIndex, const QString& nickName)
{
    m_log.add(QStringLiteral("SetScoreColumn %1 %2 %3").arg(position).arg(faceIndex).arg(nickName));
}

void RecordingResults::SetHeroColumn(int position, int faceIndex, const QString& nickName)
{
    m_log.add(QStringLiteral("SetHeroColumn %1 %2 %3").arg(position).arg(faceIndex).arg(nickName));
}

void RecordingSpectator::SideFaPai(std::uint8_t seat, int count, const TileValues& tiles)
{
    m_log.add(QStringLiteral("SideFaPai %1 %2 %3").arg(seat).arg(count).arg(join(tiles)));
}

void RecordingSpectator::SideDaPai(std::uint8_t seat, std::int16_t tile, std::int16_t img)
{
    m_log.add(QStringLiteral("SideDaPai %1 %2 %3").arg(seat).arg(tile).arg(img));
}

void RecordingSpectator::SideShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles)
{
    m_log.add(QStringLiteral("SideShowAction %1 %2 %3").arg(action).arg(seat).arg(join(tiles)));
}

void RecordingSpectator::SortPai(std::span<std::int16_t> codes)
{
    // Only the count is logged, and before sorting, so the line shows neither order.
    m_log.add(QStringLiteral("SortPai %1").arg(codes.size()));
    // For non-negative codes (a / 16) % 16 is the suit and a % 16 the rank: 35 has suit 2, rank 3
    // and 18 has suit 1, rank 2, so 35 goes first; 33 and 35 share suit 2 and 33 goes first. Codes
    // differing only above the low eight bits compare equal.
    auto before = [](std::int16_t a, std::int16_t b) {
        int suitA = (a / 16) % 16;
        int suitB = (b / 16) % 16;
        return suitA > suitB || (suitA == suitB && a % 16 < b % 16);
    };
    // Each pass i swaps in any later code that belongs before slot i, so slot i ends up holding
    // the first of the remaining codes; equal codes can change their relative order.
    for (std::size_t i = 0; i + 1 < codes.size(); ++i)
        for (std::size_t j = i + 1; j < codes.size(); ++j)
            if (before(codes[j], codes[i]))
                std::swap(codes[i], codes[j]);
}

void RecordingSpectator::LayRestoredSeat(int position, std::span<const RestoredTile> tiles)
{
    // Logs the count before storing; assign replaces the tiles the seat held before instead of
    // adding to them.
    m_log.add(QStringLiteral("LayRestoredSeat %1 %2").arg(position).arg(tiles.size()));
    if (validPosition(position))
        restoredSeats[static_cast<std::size_t>(position)].assign(tiles.begin(), tiles.end());
}

// Video, props, chat, sound.

void RecordingVideo::SetRelay(const QString& server, std::int32_t port, std::int16_t users)
{
    m_log.add(QStringLiteral("SetRelay %1:%2 %3").arg(server).arg(port).arg(users));
}

std::int16_t RecordingVideo::StartCapture()
{
    m_log.add(QStringLiteral("StartCapture"));
    // Logs, then returns whatever the test set; the field is not reset, so each later call gives
    // the same answer.
    return startCaptureResult;
}

QString RecordingVideo::VideoChannelUser(int channel) const
{
    // Reads channels 0..3 straight from channelUsers and answers empty for others; a lookup is not
    // logged.
    return channel >= 0 && channel < 4 ? channelUsers[static_cast<std::size_t>(channel)] : QString();
}

void RecordingVideo::DisconnectVideoUser(int channel)
{
    m_log.add(QStringLiteral("DisconnectVideoUser %1").arg(channel));
}

bool RecordingProps::SetUserinfo(const QString& nickName, const QString& account, std::uint8_t seat, int position,
    bool credit, std::uint8_t sex, const QString& nameTag, const QString& face)
{
    // The two-argument arg fills %1 and %2 in one step, and the last one fills %7 and %8 the same
    // way; the credit flag logs as 0 or 1.
    m_log.add(QStringLiteral("SetUserinfo %1 %2 %3 %4 %5 %6 %7 %8")
                  .arg(nickName, account)
                  .arg(seat)
                  .arg(position)
                  .arg(credit)
                  .arg(sex)
                  .arg(nameTag, face));
    // Returns the test's setting after logging; true by default.
    return setUserinfoResult;
}

int RecordingProps::GetScoreInfo()
{
    m_log.add(QStringLiteral("GetScoreInfo"));
    // Returns the test's answer each call; only the "GetScoreInfo" line marks that it was asked.
    return scoreInfoAnswer;
}

bool RecordingProps::PlayBaoXiang()
{
    m_log.add(QStringLiteral("PlayBaoXiang"));
    return boxRound;
}

void RecordingProps::SetKeyDown(std::int16_t& keyCode)
{
    // The incoming code is logged first and then replaced only when the test set
    // keyAfterSetKeyDown.
    m_log.add(QStringLiteral("SetKeyDown %1").arg(keyCode));
    if (keyAfterSetKeyDown)
        keyCode = *keyAfterSetKeyDown;
}

bool RecordingProps::ShowKwVideo(int position, bool show, int reserved)
{
    m_log.add(QStringLiteral("ShowKwVideo %1 %2 %3").arg(position).arg(show).arg(reserved));
    return overlayShown;
}

void RecordingProps::rec_state(int kind, bool value, int position)
{
    // A position equal to kNoPosition drops the third number: "rec_state 2 1" in place of
    // "rec_state 2 1 0".
    if (position == kNoPosition)
        m_log.add(QStringLiteral("rec_state %1 %2").arg(kind).arg(value));
    else
        m_log.add(QStringLiteral("rec_state %1 %2 %3").arg(kind).arg(value).arg(position));
}

void RecordingProps::RecStateVideo(bool portraitShown, int position)
{
    m_log.add(QStringLiteral("RecStateVideo %1 %2").arg(portraitShown).arg(position));
}

QString RecordingChat::QuickPhrase(int list, int index) const
{
    // Lists 1 and 2 map to phrases[0] and phrases[1], any other list answers empty; value()
    // answers empty for an index outside the list, e.g. list 2, index 5 when it holds three
    // phrases.
    if (list < 1 || list > 2)
        return {};
    return phrases.at(static_cast<std::size_t>(list - 1)).value(index);
}

QString RecordingChat::FiltWords(const QString& text) const
{
    QString out = text;
    // Removes each listed word wherever it occurs, case-sensitively and in list order, so one
    // removal can form a later word: with {"b", "ac"}, "abc" becomes "ac" and then "".
    for (const QString& w : filtered)
        out.remove(w);
    return out;
}

void RecordingChat::AddChatHistory(const QString& line, int columns)
{
    // Columns are logged before the line, opposite to the parameter order.
    m_log.add(QStringLiteral("AddChatHistory %1 %2").arg(columns).arg(line));
}

void RecordingChat::ShowSpeechBubble(int position, const QString& phrase, int peakAlpha, int fadeInStep,
    int fadeOutStep, int holdTicks)
{
    m_log.add(QStringLiteral("ShowSpeechBubble %1 %2 %3 %4 %5 %6")
                  .arg(position)
                  .arg(phrase)
                  .arg(peakAlpha)
                  .arg(fadeInStep)
                  .arg(fadeOutStep)
                  .arg(holdTicks));
}

void RecordingSound::PlayWav(const QString& path, bool loop)
{
    // The loop flag logs as the word "loop" or "once", not as 0 or 1.
    m_log.add(QStringLiteral("PlayWav %1 %2").arg(path, loop ? QStringLiteral("loop") : QStringLiteral("once")));
}

void RecordingSound::PlaySeatWav(const QString& path, int position)
{
    // Position is logged before the path, opposite to the parameter order.
    m_log.add(QStringLiteral("PlaySeatWav %1 %2").arg(position).arg(path));
}

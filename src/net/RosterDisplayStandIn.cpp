/*
 * Answers the roster display by recording each call as one text line, the call's name followed by
 * its arguments, while keeping a few fields it can be asked about afterwards: the window state,
 * the ready marks, the seat captions and the shuffle flag. Lookups answer from the configured
 * phrase lists and filtered words, and SetUserinfo returns whatever setUserinfoResult holds.
 */
#include "net/RosterDisplayStandIn.h"

// Counts recorded lines that begin with prefix, so "SetScore" counts both SetScorePortraitTag and
// SetScoreColumn lines.
int RosterDisplayStandIn::count(const QString& prefix) const
{
    int n = 0;
    for (const QString& c : calls)
        n += c.startsWith(prefix) ? 1 : 0;
    return n;
}

void RosterDisplayStandIn::RestoreMainWindow()
{
    // Matches the interface's rule that restoring brings the window to its normal state.
    windowState = WindowState::Normal;
    record(QStringLiteral("RestoreMainWindow"));
}

void RosterDisplayStandIn::ShowReadyMark(int position)
{
    // at() throws std::out_of_range for a position outside the array instead of writing past it.
    readyMarks.at(static_cast<size_t>(position)) = true;
    record(QStringLiteral("ShowReadyMark %1").arg(position));
}

void RosterDisplayStandIn::HideReadyMark(int position)
{
    readyMarks.at(static_cast<size_t>(position)) = false;
    record(QStringLiteral("HideReadyMark %1").arg(position));
}

void RosterDisplayStandIn::ShowPortrait(int position, int faceIndex)
{
    record(QStringLiteral("ShowPortrait %1 %2").arg(position).arg(faceIndex));
}

void RosterDisplayStandIn::SetPortraitShown(int position, bool shown)
{
    record(QStringLiteral("SetPortraitShown %1 %2").arg(position).arg(shown));
}

void RosterDisplayStandIn::SetSeatLabels(int position, const QString& nidText, const QString& cash,
    const QString& level)
{
    // Kept so the caption for this position can be read back later.
    nid.at(static_cast<size_t>(position)) = nidText;
    // The three-string arg fills %2, %3 and %4 in one pass, so a label holding a percent sequence
    // is not substituted again.
    record(QStringLiteral("SetSeatLabels %1 %2|%3|%4").arg(position).arg(nidText, cash, level));
}

void RosterDisplayStandIn::SetScorePortraitTag(int position, int faceIndex)
{
    record(QStringLiteral("SetScorePortraitTag %1 %2").arg(position).arg(faceIndex));
}

void RosterDisplayStandIn::SetScoreColumn(int position, int faceIndex, const QString& nickName)
{
    record(QStringLiteral("SetScoreColumn %1 %2 %3").arg(position).arg(faceIndex).arg(nickName));
}

void RosterDisplayStandIn::SetHeroColumn(int position, int faceIndex, const QString& nickName)
{
    record(QStringLiteral("SetHeroColumn %1 %2 %3").arg(position).arg(faceIndex).arg(nickName));
}

void RosterDisplayStandIn::PlaceWealthLabel(int fontSize, int left, int top)
{
    record(QStringLiteral("PlaceWealthLabel %1 %2 %3").arg(fontSize).arg(left).arg(top));
}

void RosterDisplayStandIn::CloseShufflePanel()
{
    // Cleared so the panel no longer counts as active once closed.
    shuffleActive = false;
    record(QStringLiteral("CloseShufflePanel"));
}

void RosterDisplayStandIn::DisconnectVideoUser(int channel)
{
    record(QStringLiteral("DisconnectVideoUser %1").arg(channel));
}

bool RosterDisplayStandIn::SetUserinfo(const QString& nickName, const QString& account, std::uint8_t seat,
    int position, bool credit, std::uint8_t sex, const QString& nameTag, const QString& face)
{
    record(QStringLiteral("SetUserinfo %1 %2 %3 %4 %5 %6 %7 %8")
               .arg(nickName, account)
               .arg(seat)
               .arg(position)
               .arg(credit)
               .arg(sex)
               .arg(nameTag, face));
    // The same answer for any arguments; set setUserinfoResult beforehand to choose it.
    return setUserinfoResult;
}

void RosterDisplayStandIn::RecStateVideo(bool portraitShown, int position)
{
    record(QStringLiteral("RecStateVideo %1 %2").arg(portraitShown).arg(position));
}

QString RosterDisplayStandIn::QuickPhrase(int list, int index) const
{
    // Lists are numbered 1 and 2 and map to phrases[0] and phrases[1]; any other list number gives
    // an empty text.
    if (list < 1 || list > 2)
        return {};
    // value() gives an empty text for an index outside the list, e.g. index 5 of a three-entry
    // list.
    return phrases.at(static_cast<size_t>(list - 1)).value(index);
}

QString RosterDisplayStandIn::FiltWords(const QString& text) const
{
    // Each filtered word is removed everywhere, in list order; removing one can join text into a
    // later word, e.g. "abc" with {"b","ac"} gives "".
    QString out = text;
    for (const QString& w : filtered)
        out.remove(w);
    return out;
}

void RosterDisplayStandIn::ShowSpeechBubble(int position, const QString& phrase, int peakAlpha, int fadeInStep,
    int fadeOutStep, int holdTicks)
{
    record(QStringLiteral("ShowSpeechBubble %1 %2 %3 %4 %5 %6")
               .arg(position)
               .arg(phrase)
               .arg(peakAlpha)
               .arg(fadeInStep)
               .arg(fadeOutStep)
               .arg(holdTicks));
}

void RosterDisplayStandIn::AddChatHistory(const QString& line, int columns)
{
    // Columns come before the line, so the free text is last on the recorded line.
    record(QStringLiteral("AddChatHistory %1 %2").arg(columns).arg(line));
}

void RosterDisplayStandIn::PlaySeatWav(const QString& path, int position)
{
    record(QStringLiteral("PlaySeatWav %1 %2").arg(position).arg(path));
}

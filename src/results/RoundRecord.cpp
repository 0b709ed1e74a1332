/*
 * Saves and loads one hand's score board as its own INI section in a record file in the program
 * folder, and deletes that file. The key helpers below build each key name from a column or list
 * number. SaveJuRecord writes every key of a hand in one WriteIniKeys call. LoadJuRecord reads in
 * two passes: first the heads, counts and colours, then only the line keys those counts name. Text
 * read back from the file goes through number(), so an unreadable count loads as no lines and an
 * unreadable colour as 0.
 */
#include "results/RoundRecord.h"

#include "common/IniFile.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <limits>

namespace {

constexpr int kHeads = 4;
constexpr int kLists = 8;
constexpr int kColouredLists = 4;
// An empty line is kept as one blank, so the list keeps its line.
const QString kBlankLine = QStringLiteral(" ");

QString section(int n)
{
    return QStringLiteral("juNum:%1").arg(n);
}

QString nameKey(int i)
{
    return QStringLiteral("name( %1 )").arg(i);
}

QString picKey(int i)
{
    return QStringLiteral("PicIndex( %1 )").arg(i);
}

QString countKey(int i)
{
    return QStringLiteral("count( %1 )").arg(i);
}

// For example, lineKey(2, 5) gives "count( 2 )( 5 )", so a list's lines share the prefix of its
// count key.
QString lineKey(int i, int v)
{
    return countKey(i) + QStringLiteral("( %1 )").arg(v);
}

// For example, colourKey(1) gives "count( 1 ) ForeColor".
QString colourKey(int i)
{
    return countKey(i) + QStringLiteral(" ForeColor");
}

// A number as the file holds it; anything that is not one is nullopt.
std::optional<double> number(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Truncates, then caps at kMaxLines. For example, "3.7" gives 3, "-2" or "abc" gives 0, and "1e9"
// gives 1000.
int lineCount(const QString& text)
{
    const std::optional<double> v = number(text);
    if (!v || *v <= 0)
        return 0;
    return static_cast<int>(std::min(std::trunc(*v), static_cast<double>(RoundRecord::kMaxLines)));
}

// Rounds to the nearest integer, so "255.6" gives 256. Unreadable text, and any value outside the
// int32 range, gives 0.
std::int32_t colour(const QString& text)
{
    const std::optional<double> v = number(text);
    if (!v)
        return 0;
    const double r = std::nearbyint(*v);
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(r);
}

}  // namespace

RoundRecord::RoundRecord(QString programDir) : m_programDir(std::move(programDir)) {}

QString RoundRecord::path() const
{
    return QDir(m_programDir).filePath(QLatin1String(kFileName));
}

void RoundRecord::SaveJuRecord(int n, const BoardRecord& board) const
{
    // One rewrite of the file for the whole hand, in the order of the keys.
    QList<std::pair<QString, QString>> keys;
    for (int i = 0; i < kHeads; ++i) {
        keys.append({nameKey(i), board.names[static_cast<std::size_t>(i)]});
        keys.append({picKey(i), board.picIndex[static_cast<std::size_t>(i)]});
    }
    // Each count is written before its lines, so the loader knows how many line keys to ask for.
    for (int i = 0; i < kLists; ++i) {
        const QStringList& lines = board.lists[static_cast<std::size_t>(i)];
        keys.append({countKey(i), QString::number(lines.size())});
        for (int v = 0; v < lines.size(); ++v)
            keys.append({lineKey(i, v), lines[v]});
    }
    // Only lists 0..3 have a colour key; lists 4..7 store none.
    for (int i = 0; i < kColouredLists; ++i)
        keys.append({colourKey(i), QString::number(board.colours[static_cast<std::size_t>(i)])});
    classIniFile ini;
    ini.setINIFileName(path());
    ini.WriteIniKeys(section(n), keys);
}

std::optional<BoardRecord> RoundRecord::LoadJuRecord(int n) const
{
    if (n < 1)
        return std::nullopt;
    classIniFile ini;
    ini.setINIFileName(path());
    const QString sec = section(n);

    // The heads, counts and colours first; then the lines the counts name.
    QStringList keys;
    for (int i = 0; i < kHeads; ++i)
        keys << nameKey(i) << picKey(i);
    for (int i = 0; i < kLists; ++i)
        keys << countKey(i);
    for (int i = 0; i < kColouredLists; ++i)
        keys << colourKey(i);
    // The values are taken back by position k below, in exactly the order the keys were appended:
    // name and portrait per head, then eight counts, then four colours.
    const QStringList values = ini.GetIniKeys(sec, keys);

    BoardRecord board;
    int k = 0;
    for (int i = 0; i < kHeads; ++i) {
        board.names[static_cast<std::size_t>(i)] = values[k++];
        board.picIndex[static_cast<std::size_t>(i)] = values[k++];
    }
    // Kept so that the second pass knows how many entries of the flat `lines` result belong to
    // each list.
    std::array<int, kLists> counts {};
    QStringList lineKeys;
    for (int i = 0; i < kLists; ++i) {
        counts[static_cast<std::size_t>(i)] = lineCount(values[k++]);
        for (int v = 0; v < counts[static_cast<std::size_t>(i)]; ++v)
            lineKeys << lineKey(i, v);
    }
    for (int i = 0; i < kColouredLists; ++i)
        board.colours[static_cast<std::size_t>(i)] = colour(values[k++]);

    // When every count is 0, the second read is skipped.
    const QStringList lines = lineKeys.isEmpty() ? QStringList() : ini.GetIniKeys(sec, lineKeys);
    int l = 0;
    for (int i = 0; i < kLists; ++i) {
        QStringList& list = board.lists[static_cast<std::size_t>(i)];
        for (int v = 0; v < counts[static_cast<std::size_t>(i)]; ++v) {
            const QString& line = lines[l++];
            list << (line.isEmpty() ? kBlankLine : line);
        }
    }
    return board;
}

void RoundRecord::Delete() const
{
    const QString file = path();
    // The file is removed only when it exists.
    if (QFile::exists(file))
        QFile::remove(file);
}

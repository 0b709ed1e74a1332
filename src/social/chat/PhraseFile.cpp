/*
 * Reads the two quick-phrase lists from an INI file. PhraseCount turns a loosely written "num"
 * value into a bounded count, and ReadPhraseFile reads that many numbered keys from each section.
 * PhraseLists::phrase looks up one entry.
 */
#include "social/chat/PhraseFile.h"

#include "common/GeneralHelpers.h"
#include "common/IniFile.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

QString PhraseLists::phrase(int list, int index) const
{
    if (list < 1 || list > 2)
        return {};
    const QStringList& entries = lists[static_cast<size_t>(list - 1)];
    // Both a list number and an index out of range give an empty string.
    if (index < 0 || index >= entries.size())
        return {};
    return entries[index];
}

int PhraseCount(const QString& value)
{
    // A sign, digits, an optional fraction: what a number at the start of the
    // value can hold ("3", "+4", "2.5", "12abc").
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    // Leading blanks are trimmed before matching, so " 3" counts as 3.
    const QRegularExpressionMatch m = leading.match(value.trimmed());
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const double number = m.captured(0).toDouble(&ok);
    // Zero, negatives and text that is not a number all give 0.
    if (!ok || number <= 0)
        return 0;
    // Large values are capped before rounding. "2.5" gives 2, "3.5" gives 4 and "12abc" gives 12.
    if (number >= kMaxPhrases)
        return kMaxPhrases;
    return std::clamp(RoundHalfEven(number), 0, kMaxPhrases);
}

PhraseLists ReadPhraseFile(const QString& path)
{
    PhraseLists out;
    // A path that is not a regular file gives two empty lists.
    if (!QFileInfo(path).isFile())
        return out;
    classIniFile ini;
    ini.setINIFileName(path);
    const QString sections[] = {QStringLiteral("Phrase1"), QStringLiteral("Phrase2")};
    for (int list = 0; list < 2; ++list) {
        const int n = PhraseCount(ini.GetIniKey(sections[list], QStringLiteral("num")));
        QStringList& entries = out.lists[static_cast<size_t>(list)];
        for (int k = 1; k <= n; ++k)
            entries.append(ini.GetIniKey(sections[list], QString::number(k)));
    }
    return out;
}

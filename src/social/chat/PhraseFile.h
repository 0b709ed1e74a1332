#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The two quick-phrase lists of chat.ini in the program folder: sections
// Phrase1 and Phrase2, key "num" the count, keys "1".."num" the phrases. The
// file is read once and never written.
struct PhraseLists {
    std::array<QStringList, 2> lists;

    // Entry `index` (0-based) of list 1 or 2; empty outside either list.
    QString phrase(int list, int index) const;
    bool operator==(const PhraseLists&) const = default;
};

// The most phrases a list takes: a "num" of thousands would only fill the
// window with empty lines.
inline constexpr int kMaxPhrases = 200;

// The count a "num" value gives: the decimal number at its start, rounded
// half to even, kept to 0..kMaxPhrases; 0 when there is none.
int PhraseCount(const QString& value);

// Reads the file; a missing file gives two empty lists, a missing key an
// empty entry.
PhraseLists ReadPhraseFile(const QString& path);

#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

// One hand's score board as the record file keeps it: the column heads, the
// eight lists and the text colours of the four upper lists.
struct BoardRecord {
    std::array<QString, 4> names {};
    // The portrait index as text, as the player information gave it.
    std::array<QString, 4> picIndex {};
    std::array<QStringList, 8> lists {};
    std::array<std::int32_t, 4> colours {};
    bool operator==(const BoardRecord&) const = default;
};

// The round record file info.kw in the program folder: one INI section
// "juNum:<n>" per hand of the table session, in the INI class's GBK. It lives
// from the first saved hand until the table reset, and a new run starts
// without one.
class RoundRecord {
public:
    // Far beyond any board: a damaged or edited file cannot fill a list with
    // millions of lines.
    static constexpr int kMaxLines = 1000;
    static constexpr const char* kFileName = "info.kw";

    explicit RoundRecord(QString programDir);

    QString path() const;
    // Keys are overwritten in place; lines beyond a shorter new count stay in
    // the file and are never read.
    void SaveJuRecord(int n, const BoardRecord& board) const;
    // Nothing for n below 1. A missing file or section reads as the empty
    // board: no names, empty portrait indexes, no lines, colour 0. Values come
    // back without the blanks around them, an empty line as " ".
    std::optional<BoardRecord> LoadJuRecord(int n) const;
    void Delete() const;

private:
    QString m_programDir;
};

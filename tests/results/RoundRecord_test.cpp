/*
 * Tests RoundRecord, which saves each hand's BoardRecord to an INI file in a given folder and
 * reads it back. A hand lives in a section named juNum:N, with keys for each list's line count,
 * its lines, its colour and the players' names, and the file is written in GBK. LoadJuRecord
 * returns no record for hand numbers of 0 or less and an empty BoardRecord for a missing section
 * or file. Damaged counts and colours are read leniently rather than failing.
 */
#include "common/IniFile.h"
#include "results/RoundRecord.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Fills lists 0, 2 and 5 only, so empty lists are also round-tripped; colour 0x80000008 has the
// top bit set.
BoardRecord sample()
{
    BoardRecord r;
    r.names = {u("张三"), QStringLiteral("bob"), u("李四"), QStringLiteral("x")};
    r.picIndex = {QStringLiteral("0"), QStringLiteral("19"), QStringLiteral("7"), QStringLiteral("3")};
    r.lists[0] = QStringList {u("庄家"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    r.lists[2] = QStringList {u("胡牌 10金币")};
    r.lists[5] = QStringList {u("最终分：-20金币")};
    r.colours = {static_cast<std::int32_t>(0x80000008u), 0, 0xFF0000, 0xFF};
    return r;
}

// dir is declared before record, so the folder exists when the record is built on its path; both
// go away with the fixture.
struct RecordFolder {
    QTemporaryDir dir;
    RoundRecord record {dir.path()};
    // Opens the same file the record writes, so tests can read or damage its raw keys.
    classIniFile ini() const
    {
        classIniFile f;
        f.setINIFileName(record.path());
        return f;
    }
};

TEST(RoundRecord, HandRoundTripsWholeWithTheSystemColour)
{
    RecordFolder f;
    f.record.SaveJuRecord(3, sample());
    EXPECT_EQ(f.record.LoadJuRecord(3), sample());
    const classIniFile ini = f.ini();
    // List 0's count key holds its 5 lines, keyed count( 0 )( 0 ) to count( 0 )( 4 ); the colour
    // is stored as a signed 32-bit value, -2147483640.
    EXPECT_EQ(ini.GetIniKey(QStringLiteral("juNum:3"), QStringLiteral("count( 0 )")), QStringLiteral("5"));
    EXPECT_EQ(ini.GetIniKey(QStringLiteral("juNum:3"), QStringLiteral("count( 0 )( 4 )")), QStringLiteral("d"));
    EXPECT_EQ(ini.GetIniKey(QStringLiteral("juNum:3"), QStringLiteral("count( 0 ) ForeColor")), QStringLiteral("-2147483640"));
    EXPECT_EQ(ini.GetIniKey(QStringLiteral("juNum:3"), QStringLiteral("name( 0 )")), u("张三"));
    // The file is GBK: 张 is D5 C5.
    QFile raw(f.record.path());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().contains(QByteArray("\xD5\xC5", 2)));
}

TEST(RoundRecord, LinesComeBackTrimmedAndEmptyAsOneBlank)
{
    RecordFolder f;
    BoardRecord r;
    r.lists[1] = QStringList {u("         庄家   "), QString(), QStringLiteral("   ")};
    r.names[2] = QStringLiteral("two\nlines");
    f.record.SaveJuRecord(1, r);
    const std::optional<BoardRecord> back = f.record.LoadJuRecord(1);
    ASSERT_TRUE(back);
    // Lines are trimmed, and an empty or all-space line reads back as a single space.
    EXPECT_EQ(back->lists[1], (QStringList {u("庄家"), QStringLiteral(" "), QStringLiteral(" ")}));
    // A line break cannot split the key's line; it comes back as a blank.
    EXPECT_EQ(back->names[2], QStringLiteral("two lines"));
}

TEST(RoundRecord, ShorterSaveHidesTheOldLinesAndALongerOneShowsAll)
{
    RecordFolder f;
    BoardRecord r;
    r.lists[0] = QStringList {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    f.record.SaveJuRecord(2, r);
    r.lists[0] = QStringList {QStringLiteral("9")};
    f.record.SaveJuRecord(2, r);
    EXPECT_EQ(f.record.LoadJuRecord(2)->lists[0], QStringList {QStringLiteral("9")});
    r.lists[0] = QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    f.record.SaveJuRecord(2, r);
    EXPECT_EQ(f.record.LoadJuRecord(2)->lists[0], r.lists[0]);
}

TEST(RoundRecord, MissingSectionOrFileIsTheEmptyBoardAndHandZeroIsNothing)
{
    RecordFolder f;
    EXPECT_EQ(f.record.LoadJuRecord(1), BoardRecord {});
    f.record.SaveJuRecord(1, sample());
    EXPECT_EQ(f.record.LoadJuRecord(2), BoardRecord {});
    // Hand numbers 0 and -1 give no record at all, unlike a missing section.
    EXPECT_FALSE(f.record.LoadJuRecord(0));
    EXPECT_FALSE(f.record.LoadJuRecord(-1));
    f.record.Delete();
    EXPECT_FALSE(QFile::exists(f.record.path()));
    EXPECT_EQ(f.record.LoadJuRecord(1), BoardRecord {});
}

TEST(RoundRecord, DamagedCountsAndColoursReadAsEmpty)
{
    struct Case {
        const char* count;
        int lines;
        const char* colour;
        std::int32_t read;
    };
    const Case cases[] = {
        {"3", 3, "255", 255},
        {"2.9", 2, "254.6", 255},
        {"-4", 0, "junk", 0},
        {"many", 0, "", 0},
        {"99999999", RoundRecord::kMaxLines, "99999999999", 0},
    };
    for (const Case& c : cases) {
        RecordFolder f;
        const classIniFile ini = f.ini();
        ini.WriteIniKey(QStringLiteral("juNum:1"), QStringLiteral("count( 0 )"), QString::fromLatin1(c.count));
        ini.WriteIniKey(QStringLiteral("juNum:1"), QStringLiteral("count( 0 ) ForeColor"), QString::fromLatin1(c.colour));
        const std::optional<BoardRecord> r = f.record.LoadJuRecord(1);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->lists[0].size(), c.lines) << c.count;
        EXPECT_EQ(r->colours[0], c.read) << c.colour;
    }
}

}  // namespace

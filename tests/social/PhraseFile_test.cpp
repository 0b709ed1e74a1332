/*
 * Checks the chat.ini reader: how a section's num value becomes a list length, and how keys fill
 * the two lists of a GBK-encoded file. It also checks how phrase(list, index) answers, with list
 * numbers from 1 and indices from 0.
 */
#include "common/Gbk.h"
#include "social/chat/PhraseFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PhraseFile, CountIsTheNumberAtTheStartRoundedHalfToEvenAndKeptInRange)
{
    struct Case {
        const char* value;
        int count;
    };
    // The leading number counts after trimming: 2.5 rounds to 2 and 3.5 to 4, text without a
    // number or a negative gives 0, and anything over 200 stops at 200.
    const Case cases[] = {
        {"3", 3}, {" 3 ", 3}, {"+4", 4}, {"2.5", 2}, {"3.5", 4}, {"2.6", 3}, {"12abc", 12}, {"abc", 0}, {"", 0},
        {"-3", 0}, {"0", 0}, {"200", 200}, {"201", 200}, {"99999999999", 200}, {".7", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        EXPECT_EQ(PhraseCount(QString::fromUtf8(k.value)), k.count);
    }
}

TEST(PhraseFile, ListsFollowTheKeysAndAMissingKeyIsAnEmptyEntry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chat.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // num=3 with key 2 absent leaves an empty second entry; the third is trimmed of blanks but
    // keeps its markup, and num=x makes list 2 empty despite its key 1.
    f.write(gbk::encode(QString::fromUtf8("[Phrase1]\r\nnum=3\r\n1=快点吧\r\n3=  <b>好牌</b>  \r\n"
                                          "[Phrase2]\r\nnum=x\r\n1=不会出\r\n")));
    f.close();

    const PhraseLists lists = ReadPhraseFile(path);
    EXPECT_EQ(lists.lists[0], (QStringList {QString::fromUtf8("快点吧"), QString(), QString::fromUtf8("<b>好牌</b>")}));
    EXPECT_TRUE(lists.lists[1].isEmpty());
    EXPECT_EQ(lists.phrase(1, 0), QString::fromUtf8("快点吧"));
    EXPECT_EQ(lists.phrase(1, 1), QString());
    // A number outside either list names no phrase.
    for (const auto& [list, index] : {std::pair {1, -1}, {1, 3}, {2, 0}, {0, 0}, {3, 0}, {1, 65535}})
        EXPECT_EQ(lists.phrase(list, index), QString()) << list << " " << index;
}

TEST(PhraseFile, MissingFileGivesTwoEmptyLists)
{
    QTemporaryDir dir;
    EXPECT_EQ(ReadPhraseFile(dir.filePath(QStringLiteral("chat.ini"))), PhraseLists {});
    EXPECT_EQ(ReadPhraseFile(dir.path()), PhraseLists {});
}

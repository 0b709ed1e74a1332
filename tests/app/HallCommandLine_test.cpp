/*
 * Checks ParseHallCommandLine, which reads the hall's dollar-separated line into typed fields, a
 * watch-mode flag, a connectable verdict and a list of problems. It also checks LocationFontSize
 * for the area label and the argv helpers. JoinArguments joins argv into one line.
 * ParseHallCommandLine records secretRanges as byte offsets into that line, and ScrubArguments
 * uses them to overwrite the secrets in argv's own storage.
 */
#include "app/ArgvScrub.h"
#include "app/HallCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fifteen fields, each ended by '$', in this order: account, key, server host and port, area,
// mode, proxy host, port, user and password, auto flag, title, caption, props switch and props
// argument.
const QByteArray kFullLine =
    "acc$key$10.0.0.1$7000$东区一号$5$10.0.0.9$1080$puser$ppass$1$大厅$自动$1$42$";

TEST(HallCommandLine, ReadsAllFifteenFields)
{
    HallCommandLine c = ParseHallCommandLine(kFullLine);
    EXPECT_FALSE(c.empty);
    EXPECT_FALSE(c.g_bWatchMode);
    EXPECT_EQ(c.account, "acc");
    EXPECT_EQ(c.loginKey, "key");
    EXPECT_EQ(c.serverHost, "10.0.0.1");
    EXPECT_EQ(c.serverPort, 7000);
    EXPECT_EQ(c.areaName, QString::fromUtf8("东区一号"));
    EXPECT_EQ(c.g_iConnectMode, 5);
    EXPECT_EQ(c.proxyHost, "10.0.0.9");
    EXPECT_EQ(c.proxyPort, 1080);
    EXPECT_EQ(c.proxyUser, "puser");
    EXPECT_EQ(c.proxyPass, "ppass");
    EXPECT_TRUE(c.g_bAutoMode);
    EXPECT_EQ(c.hallTitle, QString::fromUtf8("大厅"));
    EXPECT_EQ(c.g_sAutoCaption, QString::fromUtf8("自动"));
    EXPECT_EQ(c.g_iPropAllowed, 1);
    EXPECT_EQ(c.g_iPropInitArg, 42);
    EXPECT_TRUE(c.connectable);
    EXPECT_TRUE(c.problems.isEmpty());
}

// One row per line shape. name becomes the suffix of the generated test name, and the other
// members are the values expected from the parse.
struct ShapeCase {
    const char* name;
    QByteArray line;
    bool empty;
    bool watch;
    QByteArray account;
    QByteArray key;
    std::int16_t mode;
    bool autoMode;
    std::int16_t props;
    bool connectable;
};

class HallCommandLineShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(HallCommandLineShape, FieldsWatchModeAndConnectability)
{
    const ShapeCase& t = GetParam();
    HallCommandLine c = ParseHallCommandLine(t.line);
    EXPECT_EQ(c.empty, t.empty);
    EXPECT_EQ(c.g_bWatchMode, t.watch);
    EXPECT_EQ(c.account, t.account);
    EXPECT_EQ(c.loginKey, t.key);
    EXPECT_EQ(c.g_iConnectMode, t.mode);
    EXPECT_EQ(c.g_bAutoMode, t.autoMode);
    EXPECT_EQ(c.g_iPropAllowed, t.props);
    EXPECT_EQ(c.connectable, t.connectable) << c.problems.join('\n').toStdString();
}

// As the rows show, a line that does not end in '$' after trailing blanks is read as watch mode,
// and it needs a numeric user number after the area. Auto mode is on only when field 11 reads as
// the number 1, so "1x" is on and "12" off. Fields past the fifteenth are ignored. The port must
// be digits from 1 to 65535. The proxy port is checked only in mode 5. A mode of 7 still counts as
// connectable.
INSTANTIATE_TEST_SUITE_P(Lines, HallCommandLineShape, ::testing::Values(
    ShapeCase {"empty", "", true, false, "", "", 0, false, 0, true},
    ShapeCase {"spacesOnly", "    ", true, false, "", "", 0, false, 0, true},
    ShapeCase {"blankAfterLastDollar", "a$k$h$1$r$ ", false, false, "a", "k", 0, false, 0, true},
    ShapeCase {"leadingDollars", "$$h$1$", false, false, "", "", 0, false, 0, true},
    ShapeCase {"onlyFourFields", "a$k$h$9$", false, false, "a", "k", 0, false, 0, true},
    ShapeCase {"seventeenFields", "a$k$h$9$r$0$$$$$0$t$c$1$2$x$y$", false, false, "a", "k", 0, false, 1, true},
    ShapeCase {"autoOne", "a$k$h$9$r$0$$$$$1$", false, false, "a", "k", 0, true, 0, true},
    ShapeCase {"autoOneLetter", "a$k$h$9$r$0$$$$$1x$", false, false, "a", "k", 0, true, 0, true},
    ShapeCase {"autoZero", "a$k$h$9$r$0$$$$$0$", false, false, "a", "k", 0, false, 0, true},
    ShapeCase {"autoTwo", "a$k$h$9$r$0$$$$$2$", false, false, "a", "k", 0, false, 0, true},
    ShapeCase {"autoTwelve", "a$k$h$9$r$0$$$$$12$", false, false, "a", "k", 0, false, 0, true},
    ShapeCase {"autoEmpty", "a$k$h$9$r$0$$$$$$", false, false, "a", "k", 0, false, 0, true},
    ShapeCase {"modeSeven", "a$k$h$9$r$7$", false, false, "a", "k", 7, false, 0, true},
    ShapeCase {"emptyPort", "a$k$h$$r$", false, false, "a", "k", 0, false, 0, false},
    ShapeCase {"letterPort", "a$k$h$80a$r$", false, false, "a", "k", 0, false, 0, false},
    ShapeCase {"portZero", "a$k$h$0$r$", false, false, "a", "k", 0, false, 0, false},
    ShapeCase {"portTooLarge", "a$k$h$65536$r$", false, false, "a", "k", 0, false, 0, false},
    ShapeCase {"portMissing", "a$k$h$", false, false, "a", "k", 0, false, 0, false},
    ShapeCase {"modeLetters", "a$k$h$9$r$x$", false, false, "a", "k", 0, false, 0, false},
    ShapeCase {"proxyPortBad", "a$k$h$9$r$5$p$$u$w$", false, false, "a", "k", 5, false, 0, false},
    ShapeCase {"proxyPortIgnoredWhenDirect", "a$k$h$9$r$0$p$zz$u$w$", false, false, "a", "k", 0, false, 0, true},
    ShapeCase {"propsLettersStayOff", "a$k$h$9$r$0$$$$$0$$$on$", false, false, "a", "k", 0, false, 0, true},
    ShapeCase {"watchNoUserNumber", "a$k$h$9$r", false, true, "a", "k", 0, false, 0, false},
    ShapeCase {"watchLettersUserNumber", "a$k$h$9$r$12ab", false, true, "a", "k", 0, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HallCommandLine, WatchLineTakesUserNumberAndConnectsDirectly)
{
    // No trailing '$', so the sixth field is the watched user number. The mode is 0 and auto mode
    // stays off, since the line carries neither field.
    HallCommandLine c = ParseHallCommandLine("acc$key$127.0.0.1$7000$area$305");
    EXPECT_TRUE(c.g_bWatchMode);
    EXPECT_EQ(c.watchedUserNo, 305.0);
    EXPECT_EQ(c.serverHost, "127.0.0.1");
    EXPECT_EQ(c.serverPort, 7000);
    EXPECT_EQ(c.g_iConnectMode, 0);
    EXPECT_FALSE(c.g_bAutoMode);
    EXPECT_TRUE(c.connectable);
}

TEST(HallCommandLine, ProblemsNameTheFieldButNeverTheSecret)
{
    // Three fields are faulty: the key (field 2), the port text (field 4) and a 300-byte proxy
    // password (field 10). Messages must cite these numbers while neither secret's text appears.
    HallCommandLine c = ParseHallCommandLine("acc$s3cr\xc3\xa9t$h$port$r$5$p$1080$u$" + QByteArray(300, 'P') + "$");
    EXPECT_FALSE(c.connectable);
    const QString all = c.problems.join('\n');
    EXPECT_TRUE(all.contains("field 2")) << all.toStdString();
    EXPECT_TRUE(all.contains("field 4")) << all.toStdString();
    EXPECT_TRUE(all.contains("field 10")) << all.toStdString();
    EXPECT_FALSE(all.contains("s3cr"));
    EXPECT_FALSE(all.contains("PPP"));
}

TEST(HallCommandLine, AreaNameFontFollowsLengthAndTable)
{
    const QString ten = QString::fromUtf8("一二三四五六七八九十");
    const QString eleven = ten + QString::fromUtf8("百");
    // Ten characters get 12 and an eleventh drops the size to 10. The second argument lowers each
    // size by a further 2.
    EXPECT_EQ(LocationFontSize(ten, false), 12);
    EXPECT_EQ(LocationFontSize(eleven, false), 10);
    EXPECT_EQ(LocationFontSize(ten, true), 10);
    EXPECT_EQ(LocationFontSize(eleven, true), 8);
}

TEST(HallCommandLine, SecretRangesPointIntoTheUntrimmedLine)
{
    // The two leading spaces are kept in the offsets. "key1" spans bytes 6 to 10, with the end
    // exclusive, which is how mid is given its length.
    const QByteArray line = "  acc$key1$h$9$r$5$p$1$u$pw$";
    HallCommandLine c = ParseHallCommandLine(line);
    ASSERT_EQ(c.secretRanges.size(), 2u);
    EXPECT_EQ(line.mid(c.secretRanges[0].first, c.secretRanges[0].second - c.secretRanges[0].first), "key1");
    EXPECT_EQ(line.mid(c.secretRanges[1].first, c.secretRanges[1].second - c.secretRanges[1].first), "pw");
    // forgetSecrets empties the parsed copies of both secrets; the offsets are what argv scrubbing
    // needs.
    c.forgetSecrets();
    EXPECT_TRUE(c.loginKey.isEmpty());
    EXPECT_TRUE(c.proxyPass.isEmpty());
}

TEST(ArgvScrub, OverwritesSecretsAcrossArgumentBoundaries)
{
    // The hall may split its line into several arguments; a secret can then
    // span an argument boundary.
    std::vector<std::string> storage {"mohe-table", "acc$ke", "y$h$9$r$5$p$1$u$pass", "word$"};
    // argv points into the strings' own buffers, so ScrubArguments writes straight into storage.
    std::vector<char*> argv;
    for (auto& s : storage)
        argv.push_back(s.data());
    const QByteArray joined = JoinArguments(static_cast<int>(argv.size()), argv.data());
    // argv[0] is left out and the other arguments are joined with single spaces. The key is
    // therefore "ke y" and the password "pass word", each crossing an argument boundary.
    EXPECT_EQ(joined, "acc$ke y$h$9$r$5$p$1$u$pass word$");
    HallCommandLine c = ParseHallCommandLine(joined);
    ScrubArguments(static_cast<int>(argv.size()), argv.data(), c.secretRanges);
    // Each secret byte becomes 'x' in place and the lengths stay the same. The joining spaces have
    // no byte in argv, so each part of a split secret is overwritten where it lies.
    EXPECT_EQ(storage[1], "acc$xx");
    EXPECT_EQ(storage[2], "x$h$9$r$5$p$1$u$xxxx");
    EXPECT_EQ(storage[3], "xxxx$");
}

}  // namespace

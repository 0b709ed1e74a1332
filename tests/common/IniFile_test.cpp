/*
 * Exercises classIniFile against real files in a temporary folder. setINIFileName picks the file,
 * then GetIniKey, WriteIniKey, DelIniKey, DelIniSec and the batch WriteIniKeys and GetIniKeys read
 * and rewrite GBK text by section and key. The fixture reads and writes raw bytes alongside the
 * class, so a test can compare the exact file, CRLF endings included, after each call. The tests
 * pin down the reading rules, the 1023-byte value limit, that no name or value can add a line,
 * that outside changes are seen at the next read, and that unusable paths or locked folders stay
 * unchanged.
 */
#include "common/IniFile.h"

#include "common/Gbk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <random>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares like an empty
// one.
QByteArray readRaw(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT failing here returns only from this helper; the calling test carries on.
void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class IniFileTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder, and the file does not exist until something writes
    // it.
    IniFileTest() { m_ini.setINIFileName(path()); }

    QString path() const { return m_dir.filePath(QStringLiteral("test.ini")); }
    QByteArray raw() const { return readRaw(path()); }
    void store(const QByteArray& bytes) const { writeRaw(path(), bytes); }

    // QTemporaryDir removes the folder and all its files when the fixture is destroyed.
    QTemporaryDir m_dir;
    classIniFile m_ini;
};

// A folder that takes no new file, also for root, who ignores the mode bits:
// then the folder is made immutable as well.
class ReadOnlyFolder {
public:
    // Mode 0555 stops ordinary users. If a probe file can still be created, as root can, the
    // immutable flag is tried as well, and ok() reports whether the folder finally refuses new
    // files.
    explicit ReadOnlyFolder(const QString& path)
        : m_path(QFile::encodeName(path))
    {
        ::chmod(m_path.constData(), 0555);
        if (takesNewFile())
            setImmutable(true);
        m_ok = !takesNewFile();
    }
    // The immutable flag is cleared before the mode is restored, because an immutable folder
    // refuses the chmod and would stay undeletable.
    ~ReadOnlyFolder()
    {
        setImmutable(false);
        ::chmod(m_path.constData(), 0755);
    }
    bool ok() const { return m_ok; }

private:
    // O_EXCL makes the probe fail rather than reuse an existing file, and a probe that was created
    // is removed at once.
    bool takesNewFile() const
    {
        QByteArray probe = m_path + "/probe";
        int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }
    // Only the immutable bit changes and other inode flags are kept. A failure to open or to get
    // the flags leaves the folder as it was, which takesNewFile then reveals.
    void setImmutable(bool on) const
    {
        int fd = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    QByteArray m_path;
    bool m_ok = false;
};

// Reading a missing file neither fails nor creates it.
TEST_F(IniFileTest, MissingFileSectionOrKeyReadsEmpty)
{
    EXPECT_EQ(m_ini.GetIniKey("vidiosetting", "vidiovalue"), QString());
    EXPECT_FALSE(QFile::exists(path()));

    // missing=2 sits in [other], so looking it up under [vidiosetting] must not reach across the
    // section boundary.
    store("[vidiosetting]\r\nvidiovalue=1\r\n[other]\r\nmissing=2\r\n");
    EXPECT_EQ(m_ini.GetIniKey("vidiosetting", "missing"), QString());
    EXPECT_EQ(m_ini.GetIniKey("nosuch", "vidiovalue"), QString());
    EXPECT_EQ(m_ini.GetIniKey("vidiosetting", "vidiovalue"), QStringLiteral("1"));
}

TEST_F(IniFileTest, GbkTextRoundTripsAndIsStoredAsGbk)
{
    const QString section = QStringLiteral("第3局");
    const QString key = QStringLiteral("玩家");
    const QString value = QStringLiteral("墨禾麻将 红中 abc");
    m_ini.WriteIniKey(section, key, value);
    EXPECT_EQ(m_ini.GetIniKey(section, key), value);
    // 中 is d6 d0 in GBK, e4 b8 ad in UTF-8.
    EXPECT_TRUE(raw().contains("\xd6\xd0"));
    EXPECT_FALSE(raw().contains(value.toUtf8()));
    // A fresh file holds just the section line and the key line, both ending in CRLF, with no
    // spaces around the equals sign.
    EXPECT_EQ(raw(), "[" + gbk::encode(section) + "]\r\n" + gbk::encode(key) + "=" + gbk::encode(value) + "\r\n");
}

// The cut keeps whole characters: where the 1023rd byte would be the first
// half of a double-byte character, that character goes and 1022 bytes stay.
TEST_F(IniFileTest, LongValuesAreCutTo1023Bytes)
{
    struct Case {
        QString written;
        QString expected;
    };
    const QString han = QStringLiteral("中");
    // One 'x' plus 511 double-byte characters is 1 + 1022 = 1023 bytes and fits exactly. 600 of
    // them alone keep 511, or 1022 bytes, because a 512th would start at byte 1023. In the last
    // case, 1020 'c' plus three spaces fill 1023 bytes, and the trailing spaces are then trimmed.
    const Case cases[] = {
        {QString(2000, 'a'), QString(1023, 'a')},
        {QString(1023, 'b'), QString(1023, 'b')},
        {QStringLiteral("x") + han.repeated(600), QStringLiteral("x") + han.repeated(511)},
        {han.repeated(600), han.repeated(511)},
        // Spaces that the cut leaves at the end go as well.
        {QString(1020, 'c') + QStringLiteral("   d"), QString(1020, 'c')},
    };
    for (const Case& c : cases) {
        m_ini.WriteIniKey("s", "k", c.written);
        // The message shows only a prefix and the length, since the values are too long to print.
        EXPECT_EQ(m_ini.GetIniKey("s", "k"), c.expected) << c.written.left(3).toStdString() << c.written.size();
    }
}

TEST_F(IniFileTest, StoredValuesReadBackByTheReadingRules)
{
    struct Case {
        QByteArray stored;
        QString expected;
    };
    // Outer spaces and tabs go, quotes stay, only the first '=' separates key from value, and a
    // NUL inside a stored value is dropped rather than ending it.
    const Case cases[] = {
        {"  spaced out  ", "spaced out"},
        {"\ttabbed\t", "tabbed"},
        {"\"quoted\"", "\"quoted\""},
        {"a=b=c", "a=b=c"},
        {QByteArray("ab\0cd", 5), "abcd"},
        {"", ""},
    };
    for (const Case& c : cases) {
        store("[s]\r\nk=" + c.stored + "\r\n");
        EXPECT_EQ(m_ini.GetIniKey("s", "k"), c.expected) << c.stored.toHex().toStdString();
    }
}

TEST_F(IniFileTest, SpacesAroundAWrittenValueDoNotReadBack)
{
    // Inner spaces survive, but the read-side trim removes the outer ones, so such a value cannot
    // round-trip exactly.
    m_ini.WriteIniKey("s", "k", "   inner spaces stay   ");
    EXPECT_EQ(m_ini.GetIniKey("s", "k"), QStringLiteral("inner spaces stay"));
}

TEST_F(IniFileTest, WritesReplaceInPlaceAndAppendToSectionOrFile)
{
    m_ini.WriteIniKey("vidiosetting", "vidiovalue", "1");
    EXPECT_EQ(raw(), QByteArray("[vidiosetting]\r\nvidiovalue=1\r\n"));

    // Bare LF endings, a comment, spaces around '=' and a last line with no newline.
    store("; settings\n"
          "[a]\n"
          "One = 1\n"
          "two=2\n"
          "\n"
          "[b]\n"
          "x=y");
    // "A" finds [a] and "one" finds "One". The stored name keeps its case, the spaces around '='
    // go, and the whole rewritten file uses CRLF.
    m_ini.WriteIniKey("A", "one", "uno");
    // A new key goes at the end of its section, before the blank line that precedes [b].
    m_ini.WriteIniKey("a", "three", "3");
    // [b] ended without a newline, so one is added before z=end.
    m_ini.WriteIniKey("b", "z", "end");
    // An unknown section is appended at the end of the file.
    m_ini.WriteIniKey("c", "k", "v");
    EXPECT_EQ(raw(), QByteArray("; settings\r\n"
                                "[a]\r\n"
                                "One=uno\r\n"
                                "two=2\r\n"
                                "three=3\r\n"
                                "\r\n"
                                "[b]\r\n"
                                "x=y\r\n"
                                "z=end\r\n"
                                "[c]\r\n"
                                "k=v\r\n"));
}

TEST_F(IniFileTest, NamesMatchWithoutAsciiCaseOnly)
{
    // Two sections match "phrase1" and the first one wins; names are also trimmed before they are
    // compared.
    store("[Phrase1]\r\nNUM = 2\r\n[phrase1]\r\nnum=second section of that name\r\n");
    EXPECT_EQ(m_ini.GetIniKey("PHRASE1", "num"), QStringLiteral("2"));
    EXPECT_EQ(m_ini.GetIniKey(" phrase1 ", " Num "), QStringLiteral("2"));

    // Two GBK characters that differ only in the case of their trail byte.
    const QString upper = gbk::decode("\x81\x41");
    const QString lower = gbk::decode("\x81\x61");
    ASSERT_NE(upper, lower);
    m_ini.WriteIniKey("s", upper, "1");
    // The section name folds ASCII case, but the lower variant of the key must miss, so case
    // folding does not touch trail bytes.
    EXPECT_EQ(m_ini.GetIniKey("S", upper), QStringLiteral("1"));
    EXPECT_EQ(m_ini.GetIniKey("s", lower), QString());
}

TEST_F(IniFileTest, CloseBracketAsTrailByteDoesNotEndASectionName)
{
    // 81 5d is one character whose trail byte is "]".
    store("[a\x81\x5d" "b]\r\nk=v\r\n");
    // A plain scan for ']' would end the name in the middle of that character, and the lookup
    // would then miss.
    EXPECT_EQ(m_ini.GetIniKey(QStringLiteral("a") + gbk::decode("\x81\x5d") + QStringLiteral("b"), "k"),
              QStringLiteral("v"));
}

TEST_F(IniFileTest, DelIniKeyRemovesThatKeyOnly)
{
    // Deletion matches without case, so both k and K leave [a], while k in [b] stays.
    store("[a]\r\nk=1\r\nother=2\r\nK=3\r\n[b]\r\nk=4\r\n");
    m_ini.DelIniKey("A", "k");
    EXPECT_EQ(m_ini.GetIniKey("a", "k"), QString());
    EXPECT_EQ(raw(), QByteArray("[a]\r\nother=2\r\n[b]\r\nk=4\r\n"));
}

TEST_F(IniFileTest, DelIniSecRemovesTheSectionWithAllItsKeys)
{
    // Both [hand] and [HAND] go, each with every line up to the next section, including the
    // comment between.
    store("[keep]\r\nk=1\r\n[hand]\r\nk=2\r\nm=3\r\n; note\r\n[keep2]\r\nk=4\r\n[HAND]\r\nk=5\r\n");
    m_ini.DelIniSec("hand");
    EXPECT_EQ(m_ini.GetIniKey("hand", "k"), QString());
    EXPECT_EQ(m_ini.GetIniKey("hand", "m"), QString());
    EXPECT_EQ(raw(), QByteArray("[keep]\r\nk=1\r\n[keep2]\r\nk=4\r\n"));
}

TEST_F(IniFileTest, DeletingFromAMissingFileDoesNotCreateIt)
{
    // Deleting from a file that does not exist must not create an empty one.
    m_ini.DelIniKey("s", "k");
    m_ini.DelIniSec("s");
    EXPECT_FALSE(QFile::exists(path()));
}

// Each write must leave exactly one section line and one key line.
TEST_F(IniFileTest, NoTextCanCreateAKeyOrSection)
{
    struct Case {
        QString section;
        QString key;
        QString value;
        QString readBack;
    };
    // Each CR and each LF in a value reads back as one space. Names holding line breaks or
    // brackets still read back under the same name they were written with.
    const Case cases[] = {
        {"s", "k", "1\r\n[evil]\r\nx=1", "1  [evil]  x=1"},
        {"s", "k", "a\nb\rc", "a b c"},
        {"s]\r\n[evil", "k", "v", "v"},
        {"s", "x=1\n[evil]\nk", "v", "v"},
        {"s", "[evil]", "v", "v"},
        {"s", ";k", "v", "v"},
    };
    for (const Case& c : cases) {
        // Starting from no file makes two newlines the exact count for one section line and one
        // key line.
        QFile::remove(path());
        m_ini.WriteIniKey(c.section, c.key, c.value);
        EXPECT_EQ(raw().count('\n'), 2) << raw().toStdString();
        EXPECT_EQ(m_ini.GetIniKey("evil", "x"), QString());
        EXPECT_EQ(m_ini.GetIniKey(c.section, c.key), c.readBack) << raw().toStdString();
    }
}

TEST_F(IniFileTest, ChangesByAnotherProgramAreSeenAtTheNextRead)
{
    m_ini.WriteIniKey("vidiosetting", "vidiovalue", "1");
    EXPECT_EQ(m_ini.GetIniKey("vidiosetting", "vidiovalue"), QStringLiteral("1"));
    // Bare LF line ends written by another program are read as well.
    store("[vidiosetting]\nvidiovalue=0\n");
    EXPECT_EQ(m_ini.GetIniKey("vidiosetting", "vidiovalue"), QStringLiteral("0"));
}

TEST_F(IniFileTest, WritesIntoAReadOnlyFolderChangeNothing)
{
    const QString folder = m_dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString file = folder + QStringLiteral("/chat.ini");
    const QByteArray before = "[s]\r\nk=old\r\nk2=x\r\n";
    writeRaw(file, before);
    // The object is set up and the file written before the folder is locked.
    classIniFile ini;
    ini.setINIFileName(file);
    ReadOnlyFolder locked(folder);
    if (!locked.ok())
        GTEST_SKIP() << "cannot make a folder read-only here";

    ini.WriteIniKey("s", "k", "new");
    ini.WriteIniKey("t", "k", "new");
    ini.DelIniKey("s", "k2");
    ini.DelIniSec("s");
    // Writes and deletes fail without effect: the bytes, the old value and the folder listing stay
    // the same, so no extra file is left behind.
    EXPECT_EQ(readRaw(file), before);
    EXPECT_EQ(ini.GetIniKey("s", "k"), QStringLiteral("old"));
    EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList {"chat.ini"});
}

TEST_F(IniFileTest, UnusablePathsReadEmptyAndAreNotWritten)
{
    const QString fifo = m_dir.filePath(QStringLiteral("fifo.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = m_dir.filePath(QStringLiteral("big.ini"));
    QByteArray bigContent = "[s]\r\nk=v\r\n";
    // The total comes to kMaxFileBytes + 1, one byte over the limit, so its k=v must not be read
    // either.
    bigContent += QByteArray(classIniFile::kMaxFileBytes - bigContent.size() + 1, ';');
    writeRaw(big, bigContent);

    // An empty name, a folder, a file in a missing folder, a FIFO and an over-size file. Each must
    // read empty and take no write.
    const QString paths[] = {QString(), m_dir.path(), m_dir.filePath(QStringLiteral("no-folder/x.ini")), fifo, big};
    for (const QString& p : paths) {
        classIniFile ini;
        ini.setINIFileName(p);
        ini.WriteIniKey("s", "k", "w");
        ini.DelIniSec("s");
        EXPECT_EQ(ini.GetIniKey("s", "k"), QString()) << p.toStdString();
    }
    // The FIFO must not have been replaced by a regular file.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_EQ(QFileInfo(big).size(), bigContent.size());
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("no-folder"))));
}

// Whatever a file holds, a read never fails and a write then reads back.
TEST_F(IniFileTest, ArbitraryFileContentStillRoundTrips)
{
    // Section and key syntax, both ASCII cases, NUL, and bytes that start or end double-byte
    // characters, so random files hit the parsing edge cases.
    const char alphabet[] = {'[', ']', '=', ';', '\r', '\n', ' ', '\t', 'k', 'K', 's', 'S',
                             '\0', '\x81', '\x5d', '\xd6', '\xd0', '\xff'};
    // A fixed seed makes a failing round repeat; its input is printed in hex.
    std::mt19937 random(20261214u);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(alphabet) - 1);
    std::uniform_int_distribution<int> length(0, 200);
    const QString value = QStringLiteral("值 v=1");
    for (int round = 0; round < 50; ++round) {
        QByteArray bytes;
        for (int n = length(random); n > 0; --n)
            bytes += alphabet[pick(random)];
        store(bytes);
        // Only checks that a read of random content completes; its result is not checked.
        m_ini.GetIniKey("s", "k");
        m_ini.WriteIniKey("s", "k", value);
        ASSERT_EQ(m_ini.GetIniKey("s", "k"), value) << bytes.toHex().toStdString();
        m_ini.DelIniKey("s", "k");
        ASSERT_EQ(m_ini.GetIniKey("s", "k"), QString()) << bytes.toHex().toStdString();
        m_ini.WriteIniKey("s", "k", value);
        m_ini.DelIniSec("s");
        ASSERT_EQ(m_ini.GetIniKey("s", "k"), QString()) << bytes.toHex().toStdString();
    }
}

}

namespace {

// Many keys at once give the file and the values that one key at a time give.
TEST_F(IniFileTest, ManyKeysAtOnceWriteAndReadAsOneAtATime)
{
    // [Hand] already holds Name=old and ends with a blank line, which covers replacing a key given
    // in another case and appending before the blank line. "New" covers a section that has to be
    // appended.
    const QByteArray start = "[Other]\r\na=1\r\n[Hand]\r\nName=old\r\n\r\n[Last]\r\nz=9\r\n";
    // "count( 0 )" appears twice, so the later pair must replace the earlier within one batch. One
    // key and one value carry line breaks.
    const QList<std::pair<QString, QString>> keys {{QStringLiteral("name"), QString::fromUtf8("张三")},
        {QStringLiteral("count( 0 )"), QStringLiteral("2")}, {QStringLiteral("line\nbroken"), QStringLiteral("a\r\nb")},
        {QStringLiteral("count( 0 )"), QStringLiteral("3")}};
    for (const char* section : {"Hand", "New"}) {
        store(start);
        for (const auto& [key, value] : keys)
            m_ini.WriteIniKey(QLatin1String(section), key, value);
        const QByteArray oneByOne = raw();
        store(start);
        m_ini.WriteIniKeys(QLatin1String(section), keys);
        EXPECT_EQ(raw(), oneByOne) << section;

        // "line broken" is how the key with a newline reads back. "a" lives only in [Other], so it
        // must come back empty.
        const QStringList names {QStringLiteral("NAME"), QStringLiteral("count( 0 )"), QStringLiteral("line broken"),
            QStringLiteral("missing"), QStringLiteral("a")};
        QStringList single;
        for (const QString& name : names)
            single << m_ini.GetIniKey(QLatin1String(section), name);
        EXPECT_EQ(m_ini.GetIniKeys(QLatin1String(section), names), single) << section;
    }
    // A missing section still gives one empty string per name asked for, not an empty list.
    EXPECT_EQ(m_ini.GetIniKeys(QStringLiteral("Nowhere"), {QStringLiteral("a")}), QStringList {QString()});
}

}  // namespace

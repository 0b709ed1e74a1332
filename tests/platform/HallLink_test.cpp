/*
 * Tests the hall link. Records are encoded as 12 bytes and split back out of a byte stream. Socket
 * names and paths are built under a private mohe folder in the runtime folder. A poster reaches a
 * listener, and setups the link cannot use fail with a message. RuntimeDirFixture points
 * XDG_RUNTIME_DIR at a temporary folder for each test and restores it afterwards.
 */
#include "platform/HallLink.h"
#include "platform/HallListener.h"

#include <gtest/gtest.h>

#include <QLocalServer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <cstdlib>
#include <sys/stat.h>

namespace {

// Points the runtime folder at a fresh temporary folder for one test.
struct RuntimeDirFixture : ::testing::Test {
    // Its path becomes XDG_RUNTIME_DIR for one test; QTemporaryDir deletes it with the fixture.
    QTemporaryDir base;
    QByteArray saved;
    // Tells an unset variable from one set to an empty value, so TearDown can put back exactly
    // what was there.
    bool hadSaved = false;
    void SetUp() override
    {
        const char* v = std::getenv("XDG_RUNTIME_DIR");
        hadSaved = v != nullptr;
        if (hadSaved)
            saved = v;
        ::chmod(QFile::encodeName(base.path()).constData(), 0700);
        setenv("XDG_RUNTIME_DIR", QFile::encodeName(base.path()).constData(), 1);
    }
    void TearDown() override
    {
        // Restores the earlier value, or removes the variable when there was none, so later tests
        // see the environment unchanged.
        if (hadSaved)
            setenv("XDG_RUNTIME_DIR", saved.constData(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
};

}

TEST(HallRecords, EncodeIsTwelveLittleEndianBytes)
{
    QByteArray b = halllink::encode({WM_SYSCOMMAND, SC_RESTORE, 0});
    ASSERT_EQ(b.size(), 12);
    // Three 32-bit little-endian values: WM_SYSCOMMAND 0x0112 gives 12 01 00 00, SC_RESTORE 0xF120
    // gives 20 f1 00 00, and the zero gives four zero bytes.
    EXPECT_EQ(b.toHex(), QByteArray("1201000020f1000000000000"));
}

TEST(HallRecords, TakeRecordsKeepsPartialTail)
{
    // Two whole 12-byte records and 5 stray bytes, 29 bytes in all.
    QByteArray bytes = halllink::encode({1, 2, 3}) + halllink::encode({0x465, 0, 7}) + QByteArray(5, 'x');
    auto records = halllink::takeRecords(bytes);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (HallMessage {1, 2, 3}));
    EXPECT_EQ(records[1], (HallMessage {0x465, 0, 7}));
    // Only whole records leave the buffer; the 5-byte tail stays for the next read.
    EXPECT_EQ(bytes.size(), 5);
}

TEST_F(RuntimeDirFixture, SocketNameIsHexOfTitleUnderPrivateFolder)
{
    QString path = halllink::socketPathForTitle(QStringLiteral("檀木山庄"));
    // The prefix "w-" is followed by the title's UTF-8 bytes in lowercase hex: four characters of
    // three bytes each give 24 digits.
    EXPECT_EQ(path, base.path() + "/mohe/w-e6aa80e69ca8e5b1b1e5ba84");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(base.path() + "/mohe").constData(), &st), 0);
    // The mohe folder is created owner-only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(RuntimeDirFixture, FolderOpenToOthersIsRefused)
{
    QByteArray dir = QFile::encodeName(base.path() + "/mohe");
    ::mkdir(dir.constData(), 0777);
    ::chmod(dir.constData(), 0777);
    // An empty folder path means refusal, and every socket path under it comes back empty too.
    EXPECT_TRUE(halllink::runtimeDir().isEmpty());
    EXPECT_TRUE(halllink::socketPathForTitle("hall").isEmpty());
}

TEST_F(RuntimeDirFixture, PostReachesListenerAndMissingWindowIsReported)
{
    SocketHallPoster poster;
    // With no listener yet, the window is not found and the post fails.
    EXPECT_FALSE(poster.windowExists("hall"));
    EXPECT_FALSE(poster.post("hall", {{WM_SYSCOMMAND, SC_MINIMIZE, 0}}));

    QLocalServer server;
    ASSERT_TRUE(server.listen(halllink::socketPathForTitle("hall")));
    ASSERT_TRUE(poster.post("hall", {{WM_SYSCOMMAND, SC_MINIMIZE, 0}, {0x303, 1, 2}}));
    ASSERT_TRUE(server.waitForNewConnection(2000));
    QLocalSocket* s = server.nextPendingConnection();
    QByteArray got;
    // Reads until both 12-byte records, 24 bytes, have arrived, waiting up to 2 s for each read.
    while (got.size() < 24 && (s->bytesAvailable() > 0 || s->waitForReadyRead(2000)))
        got += s->readAll();
    auto records = halllink::takeRecords(got);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (HallMessage {WM_SYSCOMMAND, SC_MINIMIZE, 0}));
    EXPECT_EQ(records[1], (HallMessage {0x303, 1, 2}));
}

TEST(HallSocketNames, PlainUpToFortyBytesHashedBeyond)
{
    struct Case {
        QString title;
        QString name;
    };
    // An empty title gives the bare "w-". Forty bytes give 80 hex digits. From 41 bytes the name
    // becomes "h-" plus 32 hex digits of a hash.
    const Case cases[] = {
        {QString(), QStringLiteral("w-")},
        {QString(40, QLatin1Char('a')), QStringLiteral("w-") + QString::fromLatin1(QByteArray("61").repeated(40))},
        {QString(41, QLatin1Char('a')), QStringLiteral("h-c0f8bd4dbc2b0c03107c1c37913f2a75")},
        {QStringLiteral("檀木山庄麻将大厅 · 四川血战到底 · 高级场 · 第十二桌"), QStringLiteral("h-6c510703a2c3116e06dbfbd8408be2fc")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(halllink::socketName(c.title), c.name) << c.title.toStdString();
}

// A hall whose title is far too long for a hex name still gets its minimise
// record, and the client's listener under such a caption is reachable.
TEST_F(RuntimeDirFixture, LongTitlesAreReachable)
{
    const QString title = QStringLiteral("檀木山庄麻将大厅 · 四川血战到底 · 高级场 · 第十二桌 · 欢迎光临");
    std::vector<HallMessage> got;
    HallListener listener([&got](const HallMessage& m) { got.push_back(m); });
    ASSERT_TRUE(listener.listen(title));
    // A title this long takes the hashed "h-" name.
    EXPECT_TRUE(listener.path().endsWith(halllink::socketName(title)));
    SocketHallPoster poster;
    EXPECT_TRUE(poster.windowExists(title));
    ASSERT_TRUE(poster.post(title, {{WM_SYSCOMMAND, SC_MINIMIZE, 0}}));
    QElapsedTimer t;
    t.start();
    while (got.empty() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (HallMessage {WM_SYSCOMMAND, SC_MINIMIZE, 0}));
}

// A runtime folder so deep that no name fits: every use fails cleanly and says why.
TEST_F(RuntimeDirFixture, PathThatCannotFitIsToldOnStderr)
{
    // A 100-character folder name pushes every socket path past the length a local socket address
    // can hold.
    const QString deep = base.path() + QLatin1Char('/') + QString(100, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(deep));
    ::chmod(QFile::encodeName(deep).constData(), 0700);
    setenv("XDG_RUNTIME_DIR", QFile::encodeName(deep).constData(), 1);

    testing::internal::CaptureStderr();
    const QString path = halllink::socketPathForTitle(QStringLiteral("hall"));
    HallListener listener([](const HallMessage&) {});
    const bool listens = listener.listen(QStringLiteral("hall"));
    SocketHallPoster poster;
    const bool posted = poster.post(QStringLiteral("hall"), {{WM_SYSCOMMAND, SC_MINIMIZE, 0}});
    // Stderr is captured across all three calls, so the checks below accept the messages from any
    // of them.
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(path.isEmpty());
    EXPECT_FALSE(listens);
    EXPECT_FALSE(posted);
    EXPECT_NE(err.find("hall-link socket path"), std::string::npos) << err;
    EXPECT_NE(err.find("XDG_RUNTIME_DIR"), std::string::npos) << err;
}

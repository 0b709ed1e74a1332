#include "platform/HallLink.h"

#include <gtest/gtest.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <cstdlib>
#include <sys/stat.h>

namespace {

// Points the runtime folder at a fresh temporary folder for one test.
struct RuntimeDirFixture : ::testing::Test {
    QTemporaryDir base;
    QByteArray saved;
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
    EXPECT_EQ(b.toHex(), QByteArray("1201000020f1000000000000"));
}

TEST(HallRecords, TakeRecordsKeepsPartialTail)
{
    QByteArray bytes = halllink::encode({1, 2, 3}) + halllink::encode({0x465, 0, 7}) + QByteArray(5, 'x');
    auto records = halllink::takeRecords(bytes);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (HallMessage {1, 2, 3}));
    EXPECT_EQ(records[1], (HallMessage {0x465, 0, 7}));
    EXPECT_EQ(bytes.size(), 5);
}

TEST_F(RuntimeDirFixture, SocketNameIsHexOfTitleUnderPrivateFolder)
{
    QString path = halllink::socketPathForTitle(QStringLiteral("檀木山庄"));
    EXPECT_EQ(path, base.path() + "/mohe/w-e6aa80e69ca8e5b1b1e5ba84");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(base.path() + "/mohe").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(RuntimeDirFixture, FolderOpenToOthersIsRefused)
{
    QByteArray dir = QFile::encodeName(base.path() + "/mohe");
    ::mkdir(dir.constData(), 0777);
    ::chmod(dir.constData(), 0777);
    EXPECT_TRUE(halllink::runtimeDir().isEmpty());
    EXPECT_TRUE(halllink::socketPathForTitle("hall").isEmpty());
}

TEST_F(RuntimeDirFixture, PostReachesListenerAndMissingWindowIsReported)
{
    SocketHallPoster poster;
    EXPECT_FALSE(poster.windowExists("hall"));
    EXPECT_FALSE(poster.post("hall", {{WM_SYSCOMMAND, SC_MINIMIZE, 0}}));

    QLocalServer server;
    ASSERT_TRUE(server.listen(halllink::socketPathForTitle("hall")));
    ASSERT_TRUE(poster.post("hall", {{WM_SYSCOMMAND, SC_MINIMIZE, 0}, {0x303, 1, 2}}));
    ASSERT_TRUE(server.waitForNewConnection(2000));
    QLocalSocket* s = server.nextPendingConnection();
    QByteArray got;
    while (got.size() < 24 && (s->bytesAvailable() > 0 || s->waitForReadyRead(2000)))
        got += s->readAll();
    auto records = halllink::takeRecords(got);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (HallMessage {WM_SYSCOMMAND, SC_MINIMIZE, 0}));
    EXPECT_EQ(records[1], (HallMessage {0x303, 1, 2}));
}

#include "app/VideoSetting.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The relay's secret sits beside the video switch in vidiosetting.ini; the
// client reads it and, switching video on or off, keeps it.
TEST(VideoSetting, TheRelaySecretIsReadWithoutItsBlanksAndOutlivesTheSwitch)
{
    struct Case {
        const char* file;
        QByteArray secret;
    };
    const Case cases[] = {
        {"[vidiosetting]\r\nvidiovalue=1\r\nrelaysecret=  table 7 knows this \r\n", "table 7 knows this"},
        {"[vidiosetting]\r\nvidiovalue=1\r\n", {}},
        {"[vidiosetting]\r\nrelaysecret=\r\n", {}},
        {"[other]\r\nrelaysecret=not ours\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        QFile file(dir.filePath("vidiosetting.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
        file.close();
        EXPECT_EQ(ReadRelaySecret(dir.path()), c.secret);
        WriteVideoSetting(dir.path(), false);
        EXPECT_FALSE(ReadVideoSetting(dir.path()));
        EXPECT_EQ(ReadRelaySecret(dir.path()), c.secret);
    }
    QTemporaryDir none;
    EXPECT_TRUE(ReadRelaySecret(none.path()).isEmpty());
}

// A file that holds a secret is kept readable by its owner alone: switching
// video rewrites it, and the rewrite must not widen who can read it.
TEST(VideoSetting, SwitchingVideoKeepsTheFileAsPrivateAsItWas)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("vidiosetting.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[vidiosetting]\r\nvidiovalue=1\r\nrelaysecret=table 7 knows this\r\n");
    file.close();
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(file.setPermissions(owner));
    WriteVideoSetting(dir.path(), false);
    // The "user" flags repeat the owner's for the owner reading them.
    const QFileDevice::Permissions user = QFileDevice::ReadUser | QFileDevice::WriteUser;
    EXPECT_EQ(QFile(dir.filePath("vidiosetting.ini")).permissions() & ~user, owner);
}

#include "app/VideoSetting.h"
#include "support/RelayProcess.h"
#include "support/WaitFor.h"
#include "video/RelayTransport.h"
#include "video/Video.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& path, const QByteArray& content, QFileDevice::Permissions mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    ASSERT_TRUE(file.setPermissions(mode));
}

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// The "user" flags repeat the owner's for the owner reading them.
const QFileDevice::Permissions kUser = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

}  // namespace

// The relay's secret sits beside the video switch in vidiosetting.ini; the
// client takes it byte for byte, as the relay takes its secret file, and,
// switching video on or off, keeps it.
TEST(VideoSetting, TheRelaySecretIsReadByteForByteWithoutItsBlanksAndOutlivesTheSwitch)
{
    struct Case {
        const char* what;
        QByteArray file;
        QByteArray secret;
    };
    const Case cases[] = {
        {"blanks around it", "[vidiosetting]\r\nvidiovalue=1\r\nrelaysecret=  table 7 knows this \t\r\n",
            "table 7 knows this"},
        {"UTF-8", "[vidiosetting]\r\nrelaysecret=\xE6\xA1\x8C\xE4\xB8\x8A\xE7\x9A\x84\xE7\xA7\x98\xE5\xAF\x86\r\n",
            "\xE6\xA1\x8C\xE4\xB8\x8A\xE7\x9A\x84\xE7\xA7\x98\xE5\xAF\x86"},
        {"GBK", "[vidiosetting]\r\nrelaysecret=\xC3\xD8\xC3\xDC\r\n", "\xC3\xD8\xC3\xDC"},
        {"the longest the relay takes", "[vidiosetting]\r\nrelaysecret=" + QByteArray(1023, 's') + "\r\n",
            QByteArray(1023, 's')},
        {"longer than the relay takes", "[vidiosetting]\r\nrelaysecret=" + QByteArray(1024, 's') + "\r\n",
            QByteArray(1024, 's')},
        {"no key", "[vidiosetting]\r\nvidiovalue=1\r\n", {}},
        {"empty", "[vidiosetting]\r\nrelaysecret=\r\n", {}},
        {"another section", "[other]\r\nrelaysecret=not ours\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        WriteFile(dir.filePath("vidiosetting.ini"), c.file, kOwnerOnly);
        EXPECT_EQ(ReadRelaySecret(dir.path()), c.secret);
        WriteVideoSetting(dir.path(), false);
        EXPECT_FALSE(ReadVideoSetting(dir.path()));
        EXPECT_EQ(ReadRelaySecret(dir.path()), c.secret);
    }
    QTemporaryDir none;
    EXPECT_TRUE(ReadRelaySecret(none.path()).isEmpty());
}

// A file that holds a secret is readable by its owner alone once the client
// has rewritten it, whatever it was before; one without a secret keeps its
// mode. Reading a secret that others may read says so on stderr, once, and
// never shows the secret.
TEST(VideoSetting, AFileWithASecretIsKeptPrivateAndOneThatOthersMayReadIsNamed)
{
    using P = QFileDevice;
    struct Case {
        const char* what;
        QByteArray file;
        P::Permissions mode;
        P::Permissions afterWrite;
        bool named;
    };
    const QByteArray withSecret = "[vidiosetting]\r\nvidiovalue=1\r\nrelaysecret=table 7 knows this\r\n";
    const QByteArray without = "[vidiosetting]\r\nvidiovalue=1\r\n";
    const P::Permissions everyone = kOwnerOnly | P::ReadGroup | P::ReadOther;
    const Case cases[] = {
        {"secret, private", withSecret, kOwnerOnly, kOwnerOnly, false},
        {"secret, everyone reads", withSecret, everyone, kOwnerOnly, true},
        {"secret, the group reads", withSecret, kOwnerOnly | P::ReadGroup, kOwnerOnly, true},
        {"secret, others read", withSecret, kOwnerOnly | P::ReadOther, kOwnerOnly, true},
        {"no secret, everyone reads", without, everyone, everyone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("vidiosetting.ini");
        WriteFile(path, c.file, c.mode);
        testing::internal::CaptureStderr();
        ReadRelaySecret(dir.path());
        const QByteArray errors = QByteArray::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_EQ(errors.count("holds relaysecret and other users may read it"), c.named ? 1 : 0) << errors.constData();
        EXPECT_EQ(errors.count('\n'), c.named ? 1 : 0) << errors.constData();
        if (c.named) {
            EXPECT_TRUE(errors.contains(QFile::encodeName(path)));
        }
        EXPECT_FALSE(errors.contains("table 7"));

        WriteVideoSetting(dir.path(), false);
        EXPECT_EQ(QFile(path).permissions() & ~kUser, c.afterWrite);
        EXPECT_FALSE(ReadVideoSetting(dir.path()));
    }
}

// The same text in the client's settings and in the relay's secret file,
// both in UTF-8, logs the client in at the relay program: the two take the
// same bytes.
TEST(VideoSetting, ANonAsciiSecretMatchesBetweenTheClientAndTheRelay)
{
    const QByteArray secrets[] = {
        "\xE6\xA1\x8C\xE4\xB8\x8A\xE7\x9A\x84\xE7\xA7\x98\xE5\xAF\x86 \xC3\xA9t\xC3\xA9 \xE2\x82\xAC",
        QByteArray(1020, 's') + "\xE2\x82\xAC",
    };
    for (const QByteArray& secret : secrets) {
        SCOPED_TRACE(secret.left(40).constData());
        QTemporaryDir dir;
        WriteFile(dir.filePath("relay.secret"), secret + "\n", kOwnerOnly);
        WriteFile(dir.filePath("vidiosetting.ini"), "[vidiosetting]\r\nvidiovalue=1\r\nrelaysecret=" + secret + "\r\n",
            kOwnerOnly);
        RelayProcess relay(MOHE_VIDEORELAY, {"--secret-file", dir.filePath("relay.secret")});
        ASSERT_TRUE(relay.started()) << relay.errors().constData();
        RelayTransport client(ReadRelaySecret(dir.path()));
        int state = 0;
        client.ServerState = [&](int s) { state = s; };
        client.SetRelay("127.0.0.1", relay.port(), kVideoChannels);
        client.LoginServer("ann");
        EXPECT_TRUE(WaitFor([&] { return state != 0; }, 10000)) << relay.errors().constData();
        EXPECT_EQ(state, 2) << relay.errors().constData();
    }
}

// A secret longer than any relay takes is not used, and when a relay asks
// for one the client says so in one line, which names the length and does
// not claim that no secret is set.
TEST(VideoSetting, ASecretLongerThanARelayTakesIsNamedInOneLineWhenTheRelayAsksForOne)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("relay.secret"), QByteArray(1023, 's') + "\n", kOwnerOnly);
    WriteFile(dir.filePath("vidiosetting.ini"),
        "[vidiosetting]\r\nvidiovalue=1\r\nrelaysecret=" + QByteArray(1023, 's') + "s\r\n", kOwnerOnly);
    RelayProcess relay(MOHE_VIDEORELAY, {"--secret-file", dir.filePath("relay.secret")});
    ASSERT_TRUE(relay.started()) << relay.errors().constData();
    testing::internal::CaptureStderr();
    // As the program builds it.
    RelayTransport client(ReadRelaySecret(dir.path()));
    int state = 0;
    client.ServerState = [&](int s) { state = s; };
    client.SetRelay("127.0.0.1", relay.port(), kVideoChannels);
    client.LoginServer("ann");
    WaitFor([&] { return relay.errors().contains("refused"); }, 10000);
    const QByteArray errors = QByteArray::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(errors.count('\n'), 1) << errors.constData();
    EXPECT_EQ(errors.count("mohe: no video from the relay at 127.0.0.1:"), 1) << errors.constData();
    EXPECT_TRUE(errors.contains("relaysecret in vidiosetting.ini is over 1023 bytes")) << errors.constData();
    EXPECT_FALSE(errors.contains("sets no relaysecret")) << errors.constData();
    EXPECT_EQ(state, 0);
}

TEST(VideoSetting, ASecretLongerThanARelayTakesIsNamedInOneLineWhenTheRelayAsksForNone)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("vidiosetting.ini"),
        "[vidiosetting]\r\nvidiovalue=1\r\nrelaysecret=" + QByteArray(1024, 's') + "\r\n", kOwnerOnly);
    std::optional<RelayProcess> relay(std::in_place, MOHE_VIDEORELAY);
    ASSERT_TRUE(relay->started()) << relay->errors().constData();
    testing::internal::CaptureStderr();
    RelayTransport client(ReadRelaySecret(dir.path()));
    int state = 0;
    client.ServerState = [&](int s) { state = s; };
    client.SetRelay("127.0.0.1", relay->port(), kVideoChannels);
    client.LoginServer("ann");
    WaitFor([&] { return state != 0; }, 10000);
    const QByteArray errors = QByteArray::fromStdString(testing::internal::GetCapturedStderr());
    // The open relay takes the login: the video goes on, and one line says
    // the secret meant to close it was not used.
    EXPECT_EQ(state, relay::kStateLoggedIn);
    EXPECT_EQ(errors.count('\n'), 1) << errors.constData();
    EXPECT_TRUE(errors.contains("asks for no shared secret")) << errors.constData();
    EXPECT_TRUE(errors.contains("relaysecret in vidiosetting.ini is over 1023 bytes")) << errors.constData();
    EXPECT_FALSE(errors.contains("no video")) << errors.constData();
}

/*
 * Reads and writes the video switch key in vidiosetting.ini in the program folder through
 * classIniFile, and reads the relay secret kept in the same section. Every function builds its own
 * IniFile object over the same path. Writing tightens the file's mode when a secret is present,
 * and reading the secret warns on stderr when the file's mode lets others read it.
 */
#include "app/VideoSetting.h"

#include "app/FileExists.h"
#include "common/IniFile.h"

#include <QFile>

#include <cstdio>

namespace {

const char* const kFileName = "vidiosetting.ini";
const char* const kSection = "vidiosetting";
const char* const kKey = "vidiovalue";
const char* const kSecretKey = "relaysecret";

// The path is programDir, a slash and the file name, for example "/opt/game" gives
// "/opt/game/vidiosetting.ini".
classIniFile iniIn(const QString& programDir)
{
    classIniFile ini;
    ini.setINIFileName(programDir + QLatin1Char('/') + QLatin1String(kFileName));
    return ini;
}

}  // namespace

bool VideoSettingExists(const QString& programDir)
{
    return Is_File_Exist(programDir, QLatin1String(kFileName));
}

bool ReadVideoSetting(const QString& programDir)
{
    // The value is trimmed and read as a number: " 1 " gives 1 and is on, "0.5" is on, and "0" or
    // "abc" give 0 and are off.
    return iniIn(programDir).GetIniKey(QLatin1String(kSection), QLatin1String(kKey)).trimmed().toDouble() != 0;
}

void WriteVideoSetting(const QString& programDir, bool on)
{
    const classIniFile ini = iniIn(programDir);
    // The rewrite takes the old file's mode, so the file is made private first.
    if (!ini.GetIniKeyBytes(QLatin1String(kSection), QLatin1String(kSecretKey)).isEmpty())
        QFile::setPermissions(ini.INIFileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ini.WriteIniKey(QLatin1String(kSection), QLatin1String(kKey), on ? QStringLiteral("1") : QStringLiteral("0"));
}

QByteArray ReadRelaySecret(const QString& programDir)
{
    const classIniFile ini = iniIn(programDir);
    QByteArray secret = ini.GetIniKeyBytes(QLatin1String(kSection), QLatin1String(kSecretKey));
    // An empty secret returns before the mode check, so no warning is printed.
    if (secret.isEmpty())
        return {};
    const QByteArray path = QFile::encodeName(ini.INIFileName());
    // The warning is only printed; the secret is still returned.
    if ((QFile::permissions(ini.INIFileName()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) != 0) {
        std::fprintf(stderr,
            "mohe: %s holds relaysecret and other users may read it; make it readable by its owner only "
            "(chmod 600)\n",
            path.constData());
    }
    return secret;
}

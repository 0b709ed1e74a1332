#include "app/VideoSetting.h"

#include "app/FileExists.h"
#include "common/IniFile.h"

namespace {

const char* const kFileName = "vidiosetting.ini";
const char* const kSection = "vidiosetting";
const char* const kKey = "vidiovalue";
const char* const kSecretKey = "relaysecret";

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
    return iniIn(programDir).GetIniKey(QLatin1String(kSection), QLatin1String(kKey)).trimmed().toDouble() != 0;
}

void WriteVideoSetting(const QString& programDir, bool on)
{
    iniIn(programDir).WriteIniKey(QLatin1String(kSection), QLatin1String(kKey), on ? QStringLiteral("1") : QStringLiteral("0"));
}

QByteArray ReadRelaySecret(const QString& programDir)
{
    return iniIn(programDir).GetIniKey(QLatin1String(kSection), QLatin1String(kSecretKey)).trimmed().toUtf8();
}

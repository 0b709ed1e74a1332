#pragma once

#include <QByteArray>
#include <QString>

// The webcam video switch, kept in vidiosetting.ini in the program folder:
// section "vidiosetting", key "vidiovalue", "1" on and "0" off. The same
// section may hold "relaysecret", the shared secret of a relay closed to
// outsiders; the client only reads it.

bool VideoSettingExists(const QString& programDir);
// On when the stored number is not 0; a value that is not a number reads as 0.
bool ReadVideoSetting(const QString& programDir);
void WriteVideoSetting(const QString& programDir, bool on);
// The relay's shared secret as UTF-8 without the blanks around it, or empty
// when none is set.
QByteArray ReadRelaySecret(const QString& programDir);

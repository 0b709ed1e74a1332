#pragma once

#include <QByteArray>
#include <QString>

// The webcam video switch, kept in vidiosetting.ini in the program folder:
// section "vidiosetting", key "vidiovalue", "1" on and "0" off. The same
// section may hold "relaysecret", the shared secret of a relay closed to
// outsiders; the client never changes it, and keeps a file that holds it
// readable and writable by its owner alone.

bool VideoSettingExists(const QString& programDir);
// On when the stored number is not 0; a value that is not a number reads as 0.
bool ReadVideoSetting(const QString& programDir);
// A file that holds a relay secret is made 0600 before it is rewritten.
void WriteVideoSetting(const QString& programDir, bool on);
// The relay's shared secret: the value's bytes as they stand in the file,
// without the blanks around them, as the relay takes the line of its secret
// file; empty when none is set. One longer than a relay takes is the
// transport's to refuse (RelayTransport), when a relay asks for it. Says so
// on stderr when the file may be read by other users.
QByteArray ReadRelaySecret(const QString& programDir);

#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The webcam video switch, kept in vidiosetting.ini in the program folder:
// section "vidiosetting", key "vidiovalue", "1" on and "0" off. The same
// section may hold "relaysecret", the shared secret of a relay closed to
// outsiders; the client only reads it.

// The video relay: the game server's host at this port, with one channel per
// other seat.
inline constexpr std::int32_t VIDEO_SERVER_PORT = 8888;
inline constexpr std::int16_t kVideoChannels = 3;

bool VideoSettingExists(const QString& programDir);
// On when the stored number is not 0; a value that is not a number reads as 0.
bool ReadVideoSetting(const QString& programDir);
void WriteVideoSetting(const QString& programDir, bool on);
// The relay's shared secret as UTF-8 without the blanks around it, or empty
// when none is set.
QByteArray ReadRelaySecret(const QString& programDir);

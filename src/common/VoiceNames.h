#pragma once

#include "common/TableState.h"

#include <QString>

// File names of the players' voices in the hall's common voice folder:
//   <voice folder> "v" <VoiceLang> <VoiceKind> <Sex> <VoiceSet> <ending>
// Every voice of a player shares the part up to the ending (the base).
namespace voice {

// Two-digit endings of the claim voices.
enum class Claim {
    Chi = 1,
    Peng = 2,
    Kong = 3,           // exposed kong, or a fourth tile added to a peng
    HongZhong = 4,      // red dragon set out
    WildTile = 5,       // wild tile set out
    ConcealedKong = 6,
    Hu = 9,
};

// The two quick-phrase lists (CHAT_PHRASE1 and CHAT_PHRASE2).
enum class PhraseList { First, Second };

// VoiceLang and VoiceKind come from other players' records, so only their
// digits and ASCII letters reach the name; nothing else can steer the path.
QString base(const QString& voiceDir, const UserInfo& user);

QString claim(const QString& base, Claim kind);
// A discarded tile: the voice suit digit (1 honours, 2 tiao, 8 wan, 4 tong)
// and the rank, both taken from the tile code's low byte.
QString discard(const QString& base, int tileCode);
// `number` is the 1-based phrase number within its list.
QString phrase(const QString& base, PhraseList list, int number);

}

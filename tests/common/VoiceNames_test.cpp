/*
 * Checks how voice clip paths are built: voice::base appends to the folder a "v", the language and
 * kind fields with everything but ASCII letters and digits dropped, then the sex digit and the
 * voice set number. claim, discard and phrase add their own ending and ".wav" to that base.
 */
#include "common/VoiceNames.h"

#include <gtest/gtest.h>

namespace {

// The folder holds ".." on purpose; only the player fields are filtered, never the folder.
const QString kDir = QStringLiteral("/games/table/../common/mj/");

UserInfo voiceOf(QString lang, QString kind, std::uint8_t sex, std::uint8_t set)
{
    UserInfo u;
    u.VoiceLang = std::move(lang);
    u.VoiceKind = std::move(kind);
    u.Sex = sex;
    u.VoiceSet = set;
    return u;
}

}

TEST(VoiceNames, BaseJoinsFolderFieldsAndDigits)
{
    struct Case {
        UserInfo user;
        QString expected;
    };
    // Example: language "00", kind "10", sex 1, set 3 give "v" + "00" + "10" + "1" + "3" =
    // "v001013"; set 12 simply adds two digits, as in "v112".
    const Case cases[] = {
        {voiceOf("00", "10", 0, 2), kDir + "v001002"},
        {voiceOf("00", "10", 1, 3), kDir + "v001013"},
        {voiceOf("", "", 1, 12), kDir + "v112"},
        // Fields other players control never carry a separator, a dot or a
        // non-ASCII character into the path.
        {voiceOf("../", "a/b", 1, 3), kDir + "vab13"},
        {voiceOf("..\\..", "/etc/x", 0, 0), kDir + "vetcx00"},
        {voiceOf(QString::fromUtf16(u"0\u00e9\uff11Z"), QString(QChar(0)) + "k", 0, 1), kDir + "v0Zk01"},
    };
    for (const Case& c : cases) {
        // Names the failing case by its two filtered fields, since the expected paths alone do not
        // show which input broke.
        SCOPED_TRACE(c.user.VoiceLang.toStdString() + "|" + c.user.VoiceKind.toStdString());
        EXPECT_EQ(voice::base(kDir, c.user), c.expected);
    }
}

TEST(VoiceNames, Endings)
{
    const QString base = voice::base(kDir, voiceOf("00", "10", 1, 3));
    struct Case {
        QString name;
        const char* ending;
    };
    // A discard ending is the tile's two hex digits with bits 8 and 4 of the high digit swapped:
    // 0x45 gives "85", 0x89 gives "49". The TILE_FLAG_DISCARD bit leaves no trace. The First
    // phrase list writes "001" and the decimal index, the Second writes "a" and the index.
    const Case cases[] = {
        {voice::claim(base, voice::Claim::Chi), "01.wav"},
        {voice::claim(base, voice::Claim::Peng), "02.wav"},
        {voice::claim(base, voice::Claim::Kong), "03.wav"},
        {voice::claim(base, voice::Claim::HongZhong), "04.wav"},
        {voice::claim(base, voice::Claim::WildTile), "05.wav"},
        {voice::claim(base, voice::Claim::ConcealedKong), "06.wav"},
        {voice::claim(base, voice::Claim::Hu), "09.wav"},
        // Discards: the tong (8) and wan (4) suit bits trade places.
        {voice::discard(base, TILE_HONGZHONG), "15.wav"},
        {voice::discard(base, 0x27), "27.wav"},
        {voice::discard(base, 0x45), "85.wav"},
        {voice::discard(base, 0x89), "49.wav"},
        {voice::discard(base, TILE_FLAG_DISCARD | 0x45), "85.wav"},
        {voice::phrase(base, voice::PhraseList::First, 5), "00105.wav"},
        {voice::phrase(base, voice::PhraseList::First, 12), "001012.wav"},
        {voice::phrase(base, voice::PhraseList::Second, 5), "a5.wav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, base + QLatin1String(c.ending));
    EXPECT_EQ(voice::phrase(base, voice::PhraseList::First, 5), kDir + "v00101300105.wav");
    EXPECT_EQ(voice::phrase(base, voice::PhraseList::Second, 5), kDir + "v001013a5.wav");
}

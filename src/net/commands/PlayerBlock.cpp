/*
 * Reads the player-info frame at fixed byte offsets. ParseUserInfo fills a UserInfo record,
 * ReadPlayerBlockHead takes the seat, account, ready mark and table switches that the handler
 * reads itself, and PlayerBlockAccount gives just the account. Text fields go through three
 * decoders (one byte per character, GBK with lead and trail bytes, and two-byte units), and 32-bit
 * numbers through le32. ClearUserInfo empties a record when its player goes, and PortraitIndex
 * turns a portrait code into a table index.
 */
#include "net/commands/PlayerBlock.h"

#include "common/Gbk.h"
#include "net/FrameCodec.h"

namespace {

constexpr std::uint8_t kSeatOwnPlayer = 15;
constexpr std::uint8_t kSeatNone = 0;
constexpr int kNickFrom = 16;
constexpr int kNickWidth = 32;
constexpr int kFaceFrom = 48;
constexpr int kCodeWidth = 16;
constexpr int kSexAt = 64;
constexpr int kPlaceFrom = 72;
constexpr int kPlaceUnits = 4;
constexpr int kPointsAt = 80;
constexpr int kCreditAt = 88;
constexpr int kGoldAt = 96;
constexpr int kExtra1At = 104;
constexpr int kLevelFrom = 112;
constexpr int kLevelUnits = 8;
constexpr int kExtra2At = 128;
constexpr int kExtra3At = 136;
constexpr int kExtra4At = 144;
constexpr int kLoginsAt = 152;
constexpr int kDropsAt = 156;
constexpr int kWinsAt = 160;
constexpr int kLossesAt = 164;
constexpr int kAccountFrom = 168;
constexpr int kNameTagFrom = 184;
constexpr int kNameTagUnits = 12;
constexpr int kReadyAt = 208;
constexpr int kVoiceLangFrom = 210;
constexpr int kVoiceKindFrom = 218;
constexpr int kVoiceWidth = 8;
constexpr int kUserNoAt = 226;
constexpr int kWealthAt = 234;
constexpr int kDiceDoublingAt = 238;
constexpr int kPropsGateAt = 255;

// Portrait code used when the frame's portrait field is empty.
const QString kDefaultFace = QStringLiteral("m1");
// Each sex has ten portraits; 'w' codes are offset by this.
constexpr int kPortraitsPerSex = 10;

QString decodePair(std::uint8_t first, std::uint8_t second)
{
    const char bytes[2] = {static_cast<char>(first), static_cast<char>(second)};
    return gbk::decode(QByteArray(bytes, 2));
}

QString decodeByte(std::uint8_t b)
{
    // Bytes below 0x80 map straight to their character; other bytes are decoded by GBK on their
    // own.
    return b < 0x80 ? QString(QChar(b)) : gbk::decode(QByteArray(1, static_cast<char>(b)));
}

// One byte per character; a 0 byte ends the field.
QString singleByteText(const framecodec::FrameReader& r, int from, int width)
{
    return framecodec::SingleByteText(r.latin1Text(from, width));
}

// GBK text: a byte of 128 or more takes the next byte with it, whatever that
// byte is, except in the last place of the field, where it stands alone.
QString gbkText(const framecodec::FrameReader& r, int from, int width)
{
    QString out;
    int j = 0;
    while (j < width) {
        std::uint8_t b = r.u8(from + j);
        if (b == 0)
            break;
        // At j == width - 1 a lead byte has no room for a trail inside the field, so it is decoded
        // alone: with width 32, a lead byte at 31 does not take byte 32.
        if (b < 0x80 || j == width - 1) {
            out += decodeByte(b);
            ++j;
            continue;
        }
        std::uint8_t trail = r.u8(from + j + 1);
        // A trail byte of 0 forms no character; it is taken all the same.
        out += trail == 0 ? QString(QChar::ReplacementCharacter) : decodePair(b, trail);
        // Skipping both bytes means a 0 trail does not end the text; reading goes on after it.
        j += 2;
    }
    return out;
}

// Two-byte units converted together; a unit whose first byte is 0 ends the
// field. A second byte of 0 adds nothing.
QString unitText(const framecodec::FrameReader& r, int from, int units)
{
    QString out;
    for (int k = 0; k < units; ++k) {
        std::uint8_t first = r.u8(from + 2 * k);
        std::uint8_t second = r.u8(from + 2 * k + 1);
        if (first == 0)
            break;
        // A unit such as 'A',0 gives just 'A'; a non-zero second byte is decoded together with the
        // first as one GBK pair.
        out += second == 0 ? decodeByte(first) : decodePair(first, second);
    }
    return out;
}

std::int32_t le32(const framecodec::FrameReader& r, int at)
{
    std::uint32_t v = 0;
    // Bytes are taken from at+3 down to at, so the lowest byte comes first in the frame: 01 00 00
    // 00 gives 1, and FF FF FF FF gives -1 after the cast.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | r.u8(at + i);
    return static_cast<std::int32_t>(v);
}

int digitValue(QChar c)
{
    // Only ASCII digits count; any other character gives 0.
    return c.isDigit() && c.unicode() < 0x80 ? c.unicode() - '0' : 0;
}

}

void ParseUserInfo(UserInfo& record, const Frame& frame)
{
    framecodec::FrameReader r(frame);
    record.NickName = gbkText(r, kNickFrom, kNickWidth);
    record.Face = singleByteText(r, kFaceFrom, kCodeWidth);
    if (record.Face.isEmpty())
        record.Face = kDefaultFace;
    record.Sex = r.u8(kSexAt);
    record.Place = unitText(r, kPlaceFrom, kPlaceUnits);
    record.Points = r.le64(kPointsAt);
    record.Credit = r.le64(kCreditAt);
    record.Gold = r.le64(kGoldAt);
    record.Extra1 = r.le64(kExtra1At);
    record.LevelTitle = unitText(r, kLevelFrom, kLevelUnits);
    record.Extra2 = r.le64(kExtra2At);
    record.Extra3 = r.le64(kExtra3At);
    record.Extra4 = r.le64(kExtra4At);
    record.LoginCount = le32(r, kLoginsAt);
    record.DropCount = le32(r, kDropsAt);
    record.WinCount = le32(r, kWinsAt);
    record.LoseCount = le32(r, kLossesAt);
    record.Account = singleByteText(r, kAccountFrom, kCodeWidth);
    record.NameTag = unitText(r, kNameTagFrom, kNameTagUnits);
    record.VoiceLang = singleByteText(r, kVoiceLangFrom, kVoiceWidth);
    record.VoiceKind = singleByteText(r, kVoiceKindFrom, kVoiceWidth);
    record.UserNo = r.le64(kUserNoAt);
}

QString PlayerBlockAccount(const Frame& frame)
{
    return singleByteText(framecodec::FrameReader(frame), kAccountFrom, kCodeWidth);
}

PlayerBlockHead ReadPlayerBlockHead(const Frame& frame)
{
    framecodec::FrameReader r(frame);
    PlayerBlockHead h;
    // Only the low nibble is the seat, so a byte of 0xFF reads as 15.
    h.seat = r.u8(6) & 0x0F;
    h.seatValid = h.seat == kSeatOwnPlayer || h.seat == kSeatNone || h.seat == 1 || h.seat == 2 || h.seat == 4 || h.seat == 8;
    h.account = PlayerBlockAccount(frame);
    h.ready = r.u8(kReadyAt) == 1;
    h.wealthMultiple = le32(r, kWealthAt);
    h.diceDoubling = r.u8(kDiceDoublingAt) != 0;
    h.propsBlocked = r.u8(kPropsGateAt) != 0;
    return h;
}

void ClearUserInfo(UserInfo& record)
{
    // Starting from a default record and copying the kept fields back resets every other field to
    // its default.
    UserInfo cleared;
    cleared.Account = record.Account;
    cleared.NameTag = record.NameTag;
    cleared.VoiceLang = record.VoiceLang;
    cleared.VoiceKind = record.VoiceKind;
    cleared.VoiceSet = record.VoiceSet;
    cleared.ShowHand = record.ShowHand;
    cleared.UserNo = record.UserNo;
    record = cleared;
}

int PortraitIndex(const QString& face)
{
    int k = -1;
    // Trace: "m7" gives 6, "m10" gives 9, "w3" gives 2 + 10 = 12; "m0" gives -1 and "m11" gives
    // 10, both out of range, so they become 0.
    if (face.size() == 2)
        k = digitValue(face[1]) - 1;
    else if (face.size() == 3)
        k = 10 * digitValue(face[1]) + digitValue(face[2]) - 1;
    // Codes of any other length leave k at -1, which this turns into 0.
    if (k < 0 || k >= kPortraitsPerSex)
        k = 0;
    // Any first letter other than 'w' stays in the first ten portraits.
    if (face.startsWith(QLatin1Char('w')))
        k += kPortraitsPerSex;
    return k;
}

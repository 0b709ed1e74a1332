/*
 * Builds the file paths of a player's voice clips. base joins the voice folder, "v", the filtered
 * VoiceLang and VoiceKind, then Sex and VoiceSet; claim, discard and phrase each append an ending
 * and ".wav" to that base.
 */
#include "common/VoiceNames.h"

namespace {

QString digitsAndAsciiLetters(const QString& text)
{
    QString out;
    for (QChar c : text) {
        char16_t u = c.unicode();
        // Only ASCII digits and letters pass; every other character is dropped.
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            out += c;
    }
    return out;
}

// The voice folder numbers the suits with the tong and wan bits exchanged.
int voiceSuitDigit(int suitBits)
{
    // The honour and tiao bits stay put, the wan bit moves one place up and the tong bit one place
    // down.
    return (suitBits & (SUIT_HONOR | SUIT_TIAO)) | ((suitBits & SUIT_WAN) << 1) | ((suitBits & SUIT_TONG) >> 1);
}

}

namespace voice {

QString base(const QString& voiceDir, const UserInfo& user)
{
    return voiceDir + QLatin1Char('v') + digitsAndAsciiLetters(user.VoiceLang)
        + digitsAndAsciiLetters(user.VoiceKind) + QString::number(user.Sex) + QString::number(user.VoiceSet);
}

QString claim(const QString& base, Claim kind)
{
    // Zero-padded to two digits: Claim::Hu gives "09.wav".
    return base + QStringLiteral("%1.wav").arg(static_cast<int>(kind), 2, 10, QLatin1Char('0'));
}

QString discard(const QString& base, int tileCode)
{
    // Example: code 0x23 gives suit 2 and rank 3.
    int suit = (tileCode >> 4) & 0xF;
    int rank = tileCode & 0xF;
    return base + QString::number(voiceSuitDigit(suit)) + QString::number(rank) + QStringLiteral(".wav");
}

QString phrase(const QString& base, PhraseList list, int number)
{
    // Number 3 gives "00103.wav" in the first list and "a3.wav" in the second.
    QString prefix = list == PhraseList::First ? QStringLiteral("0010") : QStringLiteral("a");
    return base + prefix + QString::number(number) + QStringLiteral(".wav");
}

}

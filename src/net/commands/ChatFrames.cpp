#include "net/commands/ChatFrames.h"

#include "common/Texts.h"
#include "common/Gbk.h"
#include "common/TileHelpers.h"
#include "common/VoiceNames.h"
#include "net/FrameCodec.h"
#include "net/SessionControl.h"

#include <algorithm>
#include <span>

// Command 19, both directions:
//   6        Seat: the own seat bit when sent; the sender's when received
//   8-9      value(0) kind: CHAT_TEXT, CHAT_PHRASE1 or CHAT_PHRASE2 (low byte read)
//   10-11    value(1) whisper target seat bit, 0 for the table (not read)
//   14-15    value(3) quick phrase number, 1-based; 0 for a typed line
//   16-215   the line: GBK, up to 100 characters, then zero bytes; a lead
//            byte in 215 takes 216 with it
//   236-239  big-endian marker: 272 or 260 marks a frame of the props plug-in
namespace {
constexpr int kTextFrom = 16;
constexpr int kTextLastStart = 215;
constexpr int kTextBytes = 200;
constexpr int kMaxChars = 100;
constexpr int kMarkerAt = 236;
constexpr std::uint32_t kPlugInMarkerFull = 272;
constexpr std::uint32_t kPlugInMarkerShort = 260;

constexpr int kHistoryColumns = 44;
constexpr int kSysmsgChars = 45;
constexpr int kChatBlinkSteps = 8;
// The speech bubble of a quick phrase: peak opacity, fade steps per tick of
// its timer, and how many ticks it stays at the peak.
constexpr int kBubbleAlpha = 210;
constexpr int kBubbleFadeIn = 8;
constexpr int kBubbleFadeOut = 4;
constexpr int kBubbleHoldTicks = 2000;


struct ChatFrame {
    bool forPlugIn = false;
    int kind = CHAT_TEXT;
    int phrase = 0;
    QString line;
};

ChatFrame DecodeChat(const CmdRec& info, const Frame& frame)
{
    framecodec::FrameReader r(frame);
    ChatFrame out;
    const std::uint32_t marker = (std::uint32_t {r.be16(kMarkerAt)} << 16) | r.be16(kMarkerAt + 2);
    out.forPlugIn = marker == kPlugInMarkerFull || marker == kPlugInMarkerShort;
    out.kind = info.value[0] & 0xFF;
    out.phrase = info.value[3] & 0xFF;
    out.line = gbk::readField(std::span<const std::uint8_t>(frame.data(), kTextLastStart + 2), kTextFrom,
        kTextLastStart);
    return out;
}
}

bool ChatFrames::PrepareOutgoing(Frame& frame)
{
    if (frame[3] != CMD_CHAT)
        return true;
    QString& pending = m_seating.g_sChatSend;
    if (pending.isEmpty())
        return false;
    QString line = pending.left(kMaxChars);
    if (line.size() == kMaxChars && line.back().isHighSurrogate())
        line.chop(1);
    const QByteArray bytes = gbk::encode(line);
    const auto n = std::min<qsizetype>(bytes.size(), kTextBytes);
    for (qsizetype i = 0; i < n; ++i)
        frame[static_cast<size_t>(kTextFrom + i)] = static_cast<std::uint8_t>(bytes[i]);
    pending.clear();
    return true;
}

void ChatFrames::ChatRead(const CmdRec& info, const Frame& frame)
{
    const TableState& t = m_table;
    const ChatFrame chat = DecodeChat(info, frame);
    if (chat.forPlugIn) {
        if (t.g_iPropState > 0) {
            Frame whole = frame;
            m_sub.props.PropRecMsg(whole);
        }
        return;
    }
    const int position = (BitIndex(t.custom[0].Seat) + 4 - BitIndex(info.Seat)) & 3;
    if (t.custom[0].Seat != 0 && (chat.kind == CHAT_PHRASE1 || chat.kind == CHAT_PHRASE2))
        ShowPhrase(position, chat.kind, chat.phrase);
    ShowChatLine(chat.line, position);
}

void ChatFrames::ShowPhrase(int position, int kind, int number)
{
    const TableState& t = m_table;
    const int list = kind == CHAT_PHRASE1 ? 1 : 2;
    const QString phrase = m_sub.chat.QuickPhrase(list, number - 1);
    if (phrase.isEmpty() || m_sub.window.MainWindowState() != TableWindow::WindowState::Normal || !t.g_bTablePlaying)
        return;
    m_sub.chat.ShowSpeechBubble(position, phrase, kBubbleAlpha, kBubbleFadeIn, kBubbleFadeOut, kBubbleHoldTicks);
    if (!t.g_bSoundOn)
        return;
    const UserInfo& sender = t.g_UserInfo[static_cast<size_t>(position)];
    const auto which = list == 1 ? voice::PhraseList::First : voice::PhraseList::Second;
    m_sub.sound.PlaySeatWav(voice::phrase(voice::base(m_sub.sound.VoiceDir(), sender), which, number), position);
}

void ChatFrames::ShowChatLine(QString line, int position)
{
    const TableState& t = m_table;
    const UserInfo& own = t.g_UserInfo[0];
    // An empty nickname names nobody, and an empty tag is no tag.
    if (!own.NickName.isEmpty()) {
        if (!own.NameTag.isEmpty())
            line.replace(QStringLiteral("[") + own.NameTag + QStringLiteral("]") + own.NickName,
                QString::fromUtf8(texts::chat::kYou));
        if (!line.startsWith(QString::fromUtf8(texts::chat::kSystemNotice))) {
            const qsizetype at = line.indexOf(own.NickName);
            if (at >= 0)
                line.replace(at, own.NickName.size(), QString::fromUtf8(texts::chat::kYou));
        }
    }
    line = m_sub.chat.FiltWords(line);
    m_sub.chat.AddChatHistory(line, kHistoryColumns);

    m_sub.window.PushSysmsg(line.left(kSysmsgChars));
    if (position != 0)
        m_seating.g_iChatBlinks = kChatBlinkSteps;
}

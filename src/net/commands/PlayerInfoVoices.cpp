#include "net/commands/PlayerInfoCommand.h"

#include <array>

namespace {
// Voice variants by draw: six for women, five for men.
const std::array<QString, 6> kFemaleKinds {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
    QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")};
const std::array<QString, 5> kMaleKinds {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("10"),
    QStringLiteral("30"), QStringLiteral("10")};
const QString kVoiceLang = QStringLiteral("00");
constexpr std::uint8_t kVoiceSetMale = 3;
constexpr std::uint8_t kVoiceSetFemale = 2;

// A random draw of 0..n-1; a draw already given becomes the first one free.
int draw(RandomSource& random, std::array<bool, 6>& taken, int n)
{
    int r = random.below(n);
    if (taken[static_cast<size_t>(r)]) {
        for (int i = 0; i < n; ++i) {
            if (!taken[static_cast<size_t>(i)]) {
                r = i;
                break;
            }
        }
    }
    taken[static_cast<size_t>(r)] = true;
    return r;
}
}

// Gives every seated player a voice: players of the same sex get different
// draws while there are draws left.
void PlayerInfoCommand::DrawVoices()
{
    m_state.g_bFemaleVoiceTaken.fill(false);
    m_state.g_bMaleVoiceTaken.fill(false);
    for (UserInfo& u : m_seats.g_UserInfo) {
        if (u.Sex == 0) {
            const int r = draw(m_svc.random, m_state.g_bFemaleVoiceTaken, static_cast<int>(kFemaleKinds.size()));
            u.VoiceLang = kVoiceLang;
            u.VoiceKind = kFemaleKinds[static_cast<size_t>(r)];
        } else if (u.Sex == 1) {
            const int r = draw(m_svc.random, m_state.g_bMaleVoiceTaken, static_cast<int>(kMaleKinds.size()));
            u.VoiceLang = kVoiceLang;
            u.VoiceKind = kMaleKinds[static_cast<size_t>(r)];
        }
        u.VoiceSet = u.Sex != 0 ? kVoiceSetMale : kVoiceSetFemale;
    }
}

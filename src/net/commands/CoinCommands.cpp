/*
 * Applies the coin-change commands to the seat records. The own change always goes to position 0;
 * another player's goes to the first position 1..3 whose account equals the decoded name. change
 * then updates that seat's coins and its cash label.
 */
#include "net/commands/CoinCommands.h"

#include "common/Texts.h"
#include "net/commands/CoinFrames.h"

#include <algorithm>

void CoinCommands::OnOwnCoins(const CmdRec&, const Frame& frame)
{
    change(0, coinframes::ReadOwnCoins(frame).amount);
}

void CoinCommands::OnOtherCoins(const CmdRec&, const Frame& frame)
{
    const coinframes::CoinChange c = coinframes::ReadOtherCoins(frame);
    if (c.account.isEmpty())
        return;
    for (int p = 1; p <= 3; ++p) {
        if (m_table.g_UserInfo[static_cast<size_t>(p)].Account == c.account) {
            change(p, c.amount);
            return;
        }
    }
}

void CoinCommands::change(int position, double amount)
{
    UserInfo& u = m_seats.g_UserInfo[static_cast<size_t>(position)];
    // A loss larger than the balance stops at zero: 50 coins and an amount of -80 leave 0.
    u.Gold = std::max(0.0, u.Gold + amount);
    m_sub.window.SetCash(position, QString::number(u.Gold, 'f', 0) + QString::fromUtf8(texts::players::kCoins));
}

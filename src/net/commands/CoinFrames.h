#pragma once

#include "common/TableState.h"

#include <QString>

// The coin commands' payloads, decoded in one place into plain values.
namespace coinframes {

// 91, the own coins changed: 16 sign, non-zero a loss; 17..24 the amount,
//     unsigned little-endian.
// 92, another player's coins changed: the same, and from 25 that player's
//     account name, GBK, up to the first zero byte; no character starts after
//     41 (one starting there takes byte 42).
struct CoinChange {
    double amount = 0;  // signed
    QString account;    // 92 only
    bool operator==(const CoinChange&) const = default;
};
CoinChange ReadOwnCoins(const Frame& frame);
CoinChange ReadOtherCoins(const Frame& frame);

}

/*
 * gtest prints a value through a PrintTo overload found by argument-dependent lookup, so each
 * overload sits in the namespace of the struct it prints. All of them write their fields through
 * decodedprint::Fields, which brackets the list in braces, puts commas between fields and picks a
 * form by field type.
 */
#pragma once

// gtest printers for the decoded frame structs, so a failed whole-struct
// comparison names the field that differs.

#include "common/TableState.h"
#include "net/commands/CoinFrames.h"
#include "net/commands/HandFrames.h"
#include "net/commands/LeaveFrames.h"
#include "net/commands/PlayerBlock.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <ostream>
#include <type_traits>

// Shows a QString as its toStdString() text in double quotes; Fields uses it for every QString
// field.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace decodedprint {

// Writes "{name=value, ...}"; bytes print as numbers.
class Fields {
public:
    // The opening brace is written on construction and the closing one in the destructor. A
    // temporary built at the start of a chained call therefore closes its list when the full
    // expression ends.
    explicit Fields(std::ostream* os) : m_os(os) { *m_os << '{'; }
    ~Fields() { *m_os << '}'; }
    // Not copyable, so no list can be closed twice by two destructors.
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    template <typename T>
    Fields& operator()(const char* name, const T& value)
    {
        *m_os << (m_first ? "" : ", ") << name << '=';
        // A std::uint8_t would stream as a character, so it is widened to int first. QString goes
        // to the quoting printer, and anything else, containers included, goes through gtest's own
        // printer.
        if constexpr (std::is_same_v<T, std::uint8_t>)
            *m_os << static_cast<int>(value);
        else if constexpr (std::is_same_v<T, QString>)
            PrintTo(value, m_os);
        else
            *m_os << ::testing::PrintToString(value);
        // Cleared after the first field, so every later one is preceded by a comma.
        m_first = false;
        return *this;
    }

private:
    // Not owned; the stream has to outlive the Fields object, which the one-expression use below
    // keeps.
    std::ostream* m_os;
    bool m_first = true;
};

}

namespace handframes {

inline void PrintTo(const NewHand& h, std::ostream* os)
{
    // Each call returns the same Fields, so fields print in the order listed, as {dealer=...,
    // die0=..., ...}.
    decodedprint::Fields {os}("dealer", h.dealer)("die0", h.die0)("die1", h.die1)("diceValid", h.diceValid)(
        "baseStake", h.baseStake)("diceDouble", h.diceDouble);
}

inline void PrintTo(const Deal& d, std::ostream* os)
{
    // tiles goes through gtest's printer whole, so one wrong tile shows the full list.
    decodedprint::Fields {os}("count", d.count)("batches", d.batches)("valid", d.valid)("tiles", d.tiles);
}

inline void PrintTo(const ClaimOffer& o, std::ostream* os)
{
    decodedprint::Fields {os}("seat", o.seat)("bits", o.bits)("baoJiao", o.baoJiao)("seconds", o.seconds);
}

inline void PrintTo(const Claim& c, std::ostream* os)
{
    decodedprint::Fields {os}("seat", c.seat)("action", c.action)("tiles", c.tiles)("readyHand", c.readyHand)(
        "extra", c.extra)("huSeats", c.huSeats)("displayExtra", c.displayExtra);
}

inline void PrintTo(const PlayerReady& r, std::ostream* os)
{
    decodedprint::Fields {os}("name", r.name)("ready", r.ready);
}

inline void PrintTo(const HuItem& i, std::ostream* os)
{
    decodedprint::Fields {os}("id", i.id)("value", i.value)("known", i.known);
}

inline void PrintTo(const HuDetail& d, std::ostream* os)
{
    decodedprint::Fields {os}("seat", d.seat)("units", d.units)("amount2", d.amount2)("amount6", d.amount6)(
        "huType", d.huType)("pig", d.pig)("notReady", d.notReady)("jiaoType", d.jiaoType)("baoJiao", d.baoJiao)(
        "gui", d.gui)("unitGold", d.unitGold)("chaJiaoSide", d.chaJiaoSide)("chaJiaoAmount", d.chaJiaoAmount)(
        "items", d.items);
}

inline void PrintTo(const HandResult& r, std::ostream* os)
{
    decodedprint::Fields {os}("seat", r.seat)("handWin", r.handWin)("subTotal", r.subTotal)("capped", r.capped)(
        "feePercent", r.feePercent)("levelTitle", r.levelTitle)("hasFeeText", r.hasFeeText)("feeText", r.feeText);
}

inline void PrintTo(const TableStateNotice& n, std::ostream* os)
{
    decodedprint::Fields {os}("kind", n.kind)("seat", n.seat)("value1", n.value1)("value2", n.value2)(
        "wealth", n.wealth);
}

inline void PrintTo(const RestoreTable& t, std::ostream* os)
{
    decodedprint::Fields {os}("dealer", t.dealer)("dice", t.dice)("wildTile", t.wildTile)(
        "indicatorTile", t.indicatorTile);
}

inline void PrintTo(const RestoreSeat& s, std::ostream* os)
{
    decodedprint::Fields {os}("seat", s.seat)("discards", s.discards)("budget", s.budget)("shift", s.shift)(
        "types", s.types)("tiles", s.tiles);
}

}

namespace coinframes {

// The amount is a double and the account a QString, so they take the generic and the quoting
// branch.
inline void PrintTo(const CoinChange& c, std::ostream* os)
{
    decodedprint::Fields {os}("amount", c.amount)("account", c.account);
}

}

namespace leaveframes {

inline void PrintTo(const PlayerLeft& l, std::ostream* os)
{
    decodedprint::Fields {os}("name", l.name)("shortCountdown", l.shortCountdown);
}

inline void PrintTo(const GameAbort& a, std::ostream* os)
{
    decodedprint::Fields {os}("text", a.text);
}

}

inline void PrintTo(const PlayerBlockHead& h, std::ostream* os)
{
    decodedprint::Fields {os}("seat", h.seat)("seatValid", h.seatValid)("account", h.account)("ready", h.ready)(
        "wealthMultiple", h.wealthMultiple)("diceDoubling", h.diceDoubling)("propsBlocked", h.propsBlocked);
}

inline void PrintTo(const UserInfo& u, std::ostream* os)
{
    decodedprint::Fields {os}("NickName", u.NickName)("Face", u.Face)("Sex", u.Sex)("Place", u.Place)(
        "Points", u.Points)("Credit", u.Credit)("Gold", u.Gold)("Extra1", u.Extra1)("LevelTitle", u.LevelTitle)(
        "Extra2", u.Extra2)("Extra3", u.Extra3)("Extra4", u.Extra4)("LoginCount", u.LoginCount)(
        "DropCount", u.DropCount)("WinCount", u.WinCount)("LoseCount", u.LoseCount)("Account", u.Account)(
        "NameTag", u.NameTag)("VoiceLang", u.VoiceLang)("VoiceKind", u.VoiceKind)("VoiceSet", u.VoiceSet)(
        "ShowHand", u.ShowHand)("UserNo", u.UserNo);
}

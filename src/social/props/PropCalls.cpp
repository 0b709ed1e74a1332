/*
 * Routes every host call to the props plug-in through one guard that catches any exception, logs
 * it under the member's name and answers a fixed empty value instead. Members that fill
 * out-parameters fill a local first, so a throw part-way through never reaches the caller as a
 * half-filled struct, and amounts and pixels are range-checked before they are handed on.
 * m_lastFailed is reset at the start of each call, so lastFailed() speaks only of the latest one.
 */
#include "social/props/PropCalls.h"

#include "platform/DebugLog.h"

#include <algorithm>
#include <cmath>
#include <exception>

// With no plug-in attached this answers empty and leaves m_lastFailed false, so a missing plug-in
// differs from a throwing one; any exception, standard or not, is logged and answers empty with
// m_lastFailed true.
template <typename R, typename F>
R PropCalls::guarded(const char* member, R empty, F&& call)
{
    m_lastFailed = false;
    if (m_plugin == nullptr)
        return empty;
    try {
        return call(*m_plugin);
    } catch (const std::exception& e) {
        debuglog::line(QStringLiteral("props plug-in %1 failed: %2").arg(QLatin1String(member), QString::fromLocal8Bit(e.what())));
    } catch (...) {
        debuglog::line(QStringLiteral("props plug-in %1 failed").arg(QLatin1String(member)));
    }
    m_lastFailed = true;
    return empty;
}

namespace {
// The answer of a member without one.
struct None {};

// A prize of the plug-in beyond a billion coins is no amount a hand carries;
// the coin count shows its steps as whole 32-bit numbers, so every amount
// stays well inside them. Not a number (or an infinity) is no prize at all.
constexpr double kLargestPropAmount = 1e9;
// Box places and sizes are table pixels: past this they are off any screen,
// and the slides and label rectangles stay far from int range.
constexpr std::int32_t kLargestLayoutPixel = 100000;

// Example: NaN is logged and read as 0, 5e9 becomes 1e9, -2e10 becomes -1e9, and 250.5 passes
// unchanged.
double checkedAmount(double v)
{
    if (!std::isfinite(v)) {
        debuglog::line(QStringLiteral("props plug-in amount %1 read as 0").arg(v));
        return 0;
    }
    return std::clamp(v, -kLargestPropAmount, kLargestPropAmount);
}

void clampPixels(std::int32_t& v)
{
    v = std::clamp(v, -kLargestLayoutPixel, kLargestLayoutPixel);
}

// Clamps every int32 entry of the layout lists in place, so a box left of 250000 becomes 100000
// and -300000 becomes -100000; empty lists are skipped.
void clampLayout(PropBaoInfo& info)
{
    for (auto& pair : info.pos)
        std::for_each(pair.begin(), pair.end(), clampPixels);
    for (auto& pair : info.seatPos)
        std::for_each(pair.begin(), pair.end(), clampPixels);
    for (auto* list : {&info.center, &info.labelPos, &info.boxSize, &info.giftSize})
        std::for_each(list->begin(), list->end(), clampPixels);
}
}

bool PropCalls::Initdll(const PropInitArgs& args)
{
    return guarded("Initdll", false, [&](PropPlugin& p) { return p.Initdll(args); });
}

bool PropCalls::GetBaoInfo(PropBaoInfo& out)
{
    PropBaoInfo filled;
    const bool boxes = guarded("GetBaoInfo", false, [&](PropPlugin& p) { return p.GetBaoInfo(filled); });
    // A member that failed half-way leaves nothing behind.
    out = m_lastFailed ? PropBaoInfo {} : std::move(filled);
    // Also runs on the default struct after a throw, where the empty lists make it a no-op.
    clampLayout(out);
    return boxes;
}

bool PropCalls::SetUserinfo(const QString& nickName, const QString& account, std::uint8_t seat, int position,
    bool credit, std::uint8_t sex, const QString& nameTag, const QString& face)
{
    return guarded("SetUserinfo", false, [&](PropPlugin& p) {
        return p.SetUserinfo(nickName, account, seat, position, credit, sex, nameTag, face);
    });
}

void PropCalls::ClearUser(int position)
{
    // None gives the void members a return type, so they can share the guarded template.
    guarded("ClearUser", None {}, [&](PropPlugin& p) { p.ClearUser(position); return None {}; });
}

void PropCalls::Ainit(const QString& fileName)
{
    guarded("Ainit", None {}, [&](PropPlugin& p) { p.Ainit(fileName); return None {}; });
}

void PropCalls::InitShowEnd()
{
    guarded("InitShowEnd", None {}, [&](PropPlugin& p) { p.InitShowEnd(); return None {}; });
}

void PropCalls::InitShowNext(bool firstDeal)
{
    guarded("InitShowNext", None {}, [&](PropPlugin& p) { p.InitShowNext(firstDeal); return None {}; });
}

void PropCalls::ShowGif(int kind, bool opening)
{
    guarded("ShowGif", None {}, [&](PropPlugin& p) { p.ShowGif(kind, opening); return None {}; });
}

// The plug-in takes the code by reference, but the lambda hands it this function's own copy, so a
// change the plug-in makes never reaches the caller.
void PropCalls::InitExit(std::int16_t code)
{
    guarded("InitExit", None {}, [&](PropPlugin& p) { p.InitExit(code); return None {}; });
}

int PropCalls::CheckSendBuff()
{
    return guarded("CheckSendBuff", 0, [&](PropPlugin& p) { return p.CheckSendBuff(); });
}

void PropCalls::GetSendBuff(PropSendItem& item)
{
    PropSendItem filled;
    guarded("GetSendBuff", None {}, [&](PropPlugin& p) { p.GetSendBuff(filled); return None {}; });
    // On a throw the caller gets a default item, whose kind is -1 and matches none of the
    // PROP_ITEM kinds.
    item = m_lastFailed ? PropSendItem {} : std::move(filled);
}

int PropCalls::GetScoreInfo(PropScoreInfo& out)
{
    PropScoreInfo filled;
    const int answer = guarded("GetScoreInfo", 0, [&](PropPlugin& p) { return p.GetScoreInfo(filled); });
    // Only an answer of 1 copies results out, each coin amount checked first; 0, any other answer
    // or a throw (which answers 0) leaves out untouched.
    if (answer == 1) {
        for (double& amount : filled.coins)
            amount = checkedAmount(amount);
        out = std::move(filled);
    }
    return answer;
}

void PropCalls::Rec_MSG(QByteArray& frame)
{
    guarded("Rec_MSG", None {}, [&](PropPlugin& p) { p.Rec_MSG(frame); return None {}; });
}

void PropCalls::rec_state(int kind, int value, int position)
{
    guarded("rec_state", None {}, [&](PropPlugin& p) { p.rec_state(kind, value, position); return None {}; });
}

void PropCalls::SetKeyDown(std::int16_t& keyCode)
{
    guarded("SetKeyDown", None {}, [&](PropPlugin& p) { p.SetKeyDown(keyCode); return None {}; });
}

void PropCalls::setbankstate(int state)
{
    guarded("setbankstate", None {}, [&](PropPlugin& p) { p.setbankstate(state); return None {}; });
}

void PropCalls::FixBuffPos()
{
    guarded("FixBuffPos", None {}, [&](PropPlugin& p) { p.FixBuffPos(); return None {}; });
}

bool PropCalls::ShowKwVideo(int position, bool show, int reserved)
{
    return guarded("ShowKwVideo", false, [&](PropPlugin& p) { return p.ShowKwVideo(position, show, reserved); });
}

void PropCalls::UpdataMyProp(bool value)
{
    guarded("UpdataMyProp", None {}, [&](PropPlugin& p) { p.UpdataMyProp(value); return None {}; });
}

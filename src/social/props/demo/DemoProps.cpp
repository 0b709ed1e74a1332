/*
 * Implements a demonstration props plug-in with fixed results: it lays out fifteen drawn boxes,
 * records the names and portraits of seated players, marks the hand's end in InitShowEnd and
 * answers GetScoreInfo once per marked end. Outgoing items sit in a queue that CheckSendBuff
 * counts and GetSendBuff drains from the front, and setbankstate is its one producer here. Initdll
 * and InitExit both empty the queue and clear the end mark.
 */
#include "DemoProps.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace {
// Design places on the 1024 x 768 table.
constexpr int kBoxWidth = 64;
constexpr int kBoxHeight = 56;
constexpr int kGiftSize = 48;
constexpr int kBoxLeft = 290;
constexpr int kBoxStep = 92;
constexpr int kGroupTop = 250;
constexpr int kGroupStep = 84;
constexpr int kCentreX = 512;
constexpr int kCentreY = 330;
constexpr int kLabelTop = 170;
// The coin count: 12 steps of 80 ms.
constexpr std::int16_t kCountMs = 80;
constexpr std::int16_t kCountSteps = 12;
constexpr std::array<std::array<int, 2>, 4> kSeatPlaces {{{40, 560}, {40, 150}, {470, 40}, {930, 150}}};
// Prop coins of a hand by screen position: the own seat wins what the others give.
constexpr std::array<double, 4> kCoins {120, -40, -40, -40};
const char kOwnBoxLine[] = "获得道具：幸运星 x1";
const char kStoreClosed[] = "道具仓库暂不可用";
constexpr float kSmallScale = 0.78125f;
// The kind of rec_state that gives a position's video state.
constexpr int kRecStateVideo = 2;

QImage drawBox(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(2, h * 0.35, w - 4, h * 0.62);
    const QRectF lid(2, 2, w - 4, h * 0.38);
    p.setPen(QPen(QColor(70, 35, 10), 2));
    p.setBrush(QColor(150, 80, 30));
    p.drawRect(body);
    p.setBrush(QColor(175, 100, 40));
    p.drawRoundedRect(lid, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 190, 60));
    p.drawRect(QRectF(w / 2.0 - 5, 2, 10, h - 4));
    p.drawRect(QRectF(2, h * 0.35, w - 4, 5));
    p.setBrush(QColor(90, 60, 10));
    p.drawEllipse(QPointF(w / 2.0, h * 0.55), 4, 4);
    return img;
}

QImage drawGift(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 0, 0), 2));
    p.setBrush(QColor(220, 30, 40));
    p.drawRect(QRectF(4, size * 0.35, size - 8, size * 0.6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 80));
    p.drawRect(QRectF(size / 2.0 - 4, size * 0.35, 8, size * 0.6));
    p.drawEllipse(QPointF(size / 2.0 - 8, size * 0.25), 8, 6);
    p.drawEllipse(QPointF(size / 2.0 + 8, size * 0.25), 8, 6);
    return img;
}
}  // namespace

bool DemoProps::Initdll(const PropInitArgs& args)
{
    // Only scale 2 selects the smaller layout; any other value draws at full size. With it, box
    // left 290 becomes 290 x 0.78125 + 0.5 = 227.06, truncated to 227.
    m_scale = args.scale == 2 ? kSmallScale : 1.0;
    m_items.clear();
    m_handEnded = false;
    m_portraits.attach(args.mainWindow, m_scale);
    return true;
}

bool DemoProps::GetBaoInfo(PropBaoInfo& out)
{
    // Adding 0.5 before truncation rounds half up for the non-negative design values used here.
    auto s = [this](double v) { return static_cast<std::int32_t>(v * m_scale + 0.5); };
    out.pos.clear();
    // Row-major order: box k sits in group k / 5 at column k % 5, so at full size box 7 is at left
    // 290 + 92 x 2 = 474, top 250 + 84 x 1 = 334.
    for (int group = 0; group < 3; ++group) {
        for (int i = 0; i < 5; ++i)
            out.pos.push_back({s(kBoxLeft + kBoxStep * i), s(kGroupTop + kGroupStep * group)});
    }
    out.center = {s(kCentreX), s(kCentreY)};
    out.seatPos.clear();
    for (const auto& place : kSeatPlaces)
        out.seatPos.push_back({s(place[0]), s(place[1])});
    out.labelPos = {s(kCentreX), s(kLabelTop)};
    out.anim = {kCountMs, kCountSteps};
    out.boxSize = {s(kBoxWidth), s(kBoxHeight)};
    // The pictures are drawn at the scaled sizes, so they match boxSize and giftSize pixel for
    // pixel.
    out.boxPicture = drawBox(out.boxSize[0], out.boxSize[1]);
    out.giftSize = {s(kGiftSize), s(kGiftSize)};
    out.giftPicture = drawGift(out.giftSize[0]);
    return true;
}

bool DemoProps::SetUserinfo(const QString& nickName, const QString&, std::uint8_t, int position, bool,
    std::uint8_t, const QString&, const QString& face)
{
    // Positions outside 0..3 are ignored yet still answered true, so a bad position never counts
    // as a refused player.
    if (position >= 0 && position < 4) {
        m_names[static_cast<std::size_t>(position)] = nickName;
        m_portraits.take(position, face);
    }
    return true;
}

void DemoProps::ClearUser(int position)
{
    if (position >= 0 && position < 4)
        m_names[static_cast<std::size_t>(position)].clear();
    m_portraits.forget(position);
}

// A position's video state: 1 while its portrait shows, 0 while a video
// does (or the table shows its own portrait there again).
void DemoProps::rec_state(int kind, int value, int position)
{
    if (kind == kRecStateVideo)
        m_portraits.setPortraitShown(position, value != 0);
}

void DemoProps::InitShowEnd()
{
    m_handEnded = true;
}

void DemoProps::InitShowNext(bool firstDeal)
{
    // Only the first deal of a hand clears an unread end mark.
    if (firstDeal)
        m_handEnded = false;
}

void DemoProps::InitExit(std::int16_t&)
{
    m_items.clear();
    m_handEnded = false;
    m_portraits.forgetAll();
}

int DemoProps::CheckSendBuff()
{
    return static_cast<int>(m_items.size());
}

void DemoProps::GetSendBuff(PropSendItem& item)
{
    // On an empty queue the item stays as the caller set it, kind -1 by default.
    if (m_items.empty())
        return;
    item = m_items.front();
    m_items.pop_front();
}

int DemoProps::GetScoreInfo(PropScoreInfo& out)
{
    if (!m_handEnded)
        return 0;
    // Clearing the mark makes the results one-shot: a second call before the next InitShowEnd
    // answers 0.
    m_handEnded = false;
    for (std::size_t p = 0; p < 4; ++p) {
        // Empty seats are skipped, leaving their fields in out as the caller passed them.
        if (m_names[p].isEmpty())
            continue;
        out.coins[p] = kCoins[p];
        out.baoInfo[0][p] = m_names[p];
        out.result[p] = QStringLiteral("道具金币：%1").arg(kCoins[p]);
    }
    if (!m_names[0].isEmpty())
        out.baoInfo[1][0] = QString::fromUtf8(kOwnBoxLine);
    return 1;
}

void DemoProps::setbankstate(int state)
{
    // Only state 0 queues the closed-store notice; every other state adds nothing.
    if (state != 0)
        return;
    PropSendItem item;
    item.kind = PROP_ITEM_TEXT;
    item.text = QString::fromUtf8(kStoreClosed);
    m_items.push_back(item);
}

/*
 * Draws the numbered button artwork. Each group starts from one of the shared amber, lacquer or
 * jade styles, adjusts the font size, corner radius and similar settings, and adds one picture per
 * state through addButton, which numbers the image. drawButtons runs the groups in a fixed order
 * (bar, dialog, claim, phrase), so the list holds their pictures in that order.
 */
#include "Art.h"
#include "Paint.h"

#include <array>

using paint::ButtonState;
using paint::ButtonStyle;

namespace {

// Every button picture passes through here, so its number and its image always go into the list
// together.
void addButton(ArtList& out, int number, QSize size, const QString& label, const ButtonStyle& style,
               ButtonState state)
{
    out.push_back(paint::numbered(number, paint::button(size, label, style, state)));
}

// The bar under the chat line: 发送 has a coloured and a grey picture, every
// other button a normal and a highlighted one, at full size from 103 and on
// the small screen from 381.
void drawBarButtons(ArtList& out)
{
    ButtonStyle send = paint::amberStyle();
    send.fontPixels = 14;
    addButton(out, 101, {48, 30}, QStringLiteral("发送"), send, ButtonState::Normal);
    addButton(out, 102, {48, 30}, QStringLiteral("发送"), send, ButtonState::Disabled);

    const std::array<QString, 9> labels{
        QStringLiteral("聊天"), QStringLiteral("开始"), QStringLiteral("继续"), QStringLiteral("设置"), QStringLiteral("隐藏"),
        QStringLiteral("战绩"), QStringLiteral("历史"), QStringLiteral("规则"), QStringLiteral("退出")};
    ButtonStyle full = paint::amberStyle();
    full.fontPixels = 15;
    ButtonStyle small = paint::amberStyle();
    small.fontPixels = 12;
    small.radius = 5;
    // Each label takes two consecutive numbers in both ranges: 聊天 at i 0 gets 103 and 104 at full
    // size and 381 and 382 small, while 退出 at i 8 gets 119 and 120 and 397 and 398.
    for (int i = 0; i < int(labels.size()); ++i) {
        addButton(out, 103 + 2 * i, {55, 31}, labels[i], full, ButtonState::Normal);
        addButton(out, 104 + 2 * i, {55, 31}, labels[i], full, ButtonState::Highlighted);
        addButton(out, 381 + 2 * i, {43, 24}, labels[i], small, ButtonState::Normal);
        addButton(out, 382 + 2 * i, {43, 24}, labels[i], small, ButtonState::Highlighted);
    }
}

void drawDialogButtons(ArtList& out)
{
    ButtonStyle wide = paint::amberStyle();
    wide.fontPixels = 15;
    addButton(out, 130, {70, 29}, QStringLiteral("确定"), wide, ButtonState::Normal);
    addButton(out, 131, {70, 29}, QStringLiteral("确定"), wide, ButtonState::Highlighted);
    addButton(out, 132, {70, 29}, QStringLiteral("取消"), wide, ButtonState::Normal);
    addButton(out, 133, {70, 29}, QStringLiteral("取消"), wide, ButtonState::Highlighted);

    // The toggle shows the action a click takes: switching off in red,
    // switching on in green.
    ButtonStyle off = paint::lacquerStyle();
    off.face = paint::Face::Sans;
    off.ink = QColor(255, 240, 220);
    off.fontPixels = 14;
    ButtonStyle on = paint::jadeStyle();
    on.fontPixels = 14;
    ButtonStyle plain = paint::amberStyle();
    plain.fontPixels = 14;
    addButton(out, 134, {64, 26}, QStringLiteral("关闭"), off, ButtonState::Normal);
    addButton(out, 135, {64, 26}, QStringLiteral("开启"), on, ButtonState::Normal);
    addButton(out, 136, {64, 26}, QStringLiteral("方言"), plain, ButtonState::Normal);
    addButton(out, 137, {64, 26}, QStringLiteral("四川话"), plain, ButtonState::Normal);
}

// Claim buttons, three pictures each: plain, offered, pressed. The pressed
// pictures of 碰, 杠, 胡 and 过 do not exist; the pressed picture of 报叫
// carries 吃.
void drawClaimButtons(ArtList& out)
{
    ButtonStyle tall = paint::lacquerStyle();
    tall.fontPixels = 34;
    tall.radius = 7;
    tall.insetLine = true;
    // The two-line 报叫 label copies the tall style but uses a smaller font and a gap between lines,
    // so both characters fit on a 50 by 71 button.
    ButtonStyle stacked = tall;
    stacked.fontPixels = 22;
    stacked.lineGap = 4;

    addButton(out, 141, {50, 71}, QStringLiteral("报\n叫"), stacked, ButtonState::Normal);
    addButton(out, 142, {50, 71}, QStringLiteral("报\n叫"), stacked, ButtonState::Highlighted);
    addButton(out, 143, {50, 71}, QStringLiteral("吃"), tall, ButtonState::Pressed);

    const std::array<QString, 4> words{QStringLiteral("碰"), QStringLiteral("杠"), QStringLiteral("胡"), QStringLiteral("过")};
    // Each word gets a normal and a highlighted picture in a triple of numbers, so the third
    // number of each triple stays unmade: 过 at i 3 takes 153 and 154, leaving 155.
    for (int i = 0; i < int(words.size()); ++i) {
        addButton(out, 144 + 3 * i, {50, 69}, words[i], tall, ButtonState::Normal);
        addButton(out, 145 + 3 * i, {50, 69}, words[i], tall, ButtonState::Highlighted);
    }

    // The report button uses the lacquer style in the sans face and, unlike the words above it,
    // has all three states, numbered 156 to 158.
    ButtonStyle report = paint::lacquerStyle();
    report.face = paint::Face::Sans;
    report.fontPixels = 14;
    report.radius = 5;
    const QString reportLabel = QStringLiteral("报告错误");
    addButton(out, 156, {70, 28}, reportLabel, report, ButtonState::Normal);
    addButton(out, 157, {70, 28}, reportLabel, report, ButtonState::Highlighted);
    addButton(out, 158, {70, 28}, reportLabel, report, ButtonState::Pressed);
}

void drawPhraseButtons(ArtList& out)
{
    // The phrase buttons are only 13 pixels high, hence the 11-pixel font and 4-pixel radius.
    ButtonStyle phrase = paint::jadeStyle();
    phrase.fontPixels = 11;
    phrase.radius = 4;
    phrase.gloss = 0.5;
    phrase.litBody = QColor(30, 158, 110);
    addButton(out, 500, {57, 13}, QStringLiteral("短语1"), phrase, ButtonState::Normal);
    addButton(out, 501, {57, 13}, QStringLiteral("短语1"), phrase, ButtonState::Highlighted);
    addButton(out, 502, {57, 13}, QStringLiteral("短语2"), phrase, ButtonState::Normal);
    addButton(out, 503, {57, 13}, QStringLiteral("短语2"), phrase, ButtonState::Highlighted);
}

}  // namespace

void drawButtons(ArtList& out)
{
    drawBarButtons(out);
    drawDialogButtons(out);
    drawClaimButtons(out);
    drawPhraseButtons(out);
}

#pragma once

#include <QSize>

// Unnumbered artwork of the table window's design, fetched by name from the
// picture resources. Each name comes with the pixel size the window expects;
// while a picture is missing the window paints a plain colour in its place.
namespace designart {

struct Art {
    const char* name;
    QSize size;
};

// The table: the normal 1024 x 768 picture of Pic1 and the small one of Pic2.
inline constexpr Art kTable {"table", {1024, 768}};
inline constexpr Art kTableSmall {"tablesmall", {800, 600}};
// The frame sheet: columns 0-8 left border, 8-16 middle, 38-46 right border;
// rows 0-20 title bar, 20-212 side borders, 212-220 bottom border.
inline constexpr Art kFrameSkin {"frameskin", {46, 220}};
// Frame buttons: normal, hover and pressed pictures.
inline constexpr Art kCloseNormal {"closenormal", {16, 16}};
inline constexpr Art kCloseHover {"closehover", {16, 16}};
inline constexpr Art kClosePressed {"closepressed", {16, 16}};
inline constexpr Art kMinNormal {"minnormal", {16, 16}};
inline constexpr Art kMinHover {"minhover", {16, 16}};
inline constexpr Art kMinPressed {"minpressed", {16, 16}};
inline constexpr Art kWindowIcon {"windowicon", {16, 16}};
// Seats and video panels.
inline constexpr Art kVideoFrame {"videoframe", {126, 105}};
inline constexpr Art kOwnToolStrip {"owntoolstrip", {87, 17}};
inline constexpr Art kToolStrip {"toolstrip", {145, 17}};
inline constexpr Art kOwnVideoButtons[4] {
    {"ownvideobutton0", {16, 14}}, {"ownvideobutton1", {16, 14}}, {"ownvideobutton2", {16, 14}},
    {"ownvideobutton3", {16, 14}}};
// Block, zoom, photo, add as friend.
inline constexpr Art kVideoButtons[4] {
    {"videoblock", {16, 14}}, {"videozoom", {16, 14}}, {"videophoto", {16, 14}}, {"videofriend", {16, 14}}};
inline constexpr Art kOpenVideo {"openvideo", {16, 14}};
inline constexpr Art kReadyMark {"readymark", {41, 49}};
// A declared ready hand (报叫), set in front of the seat's tiles.
inline constexpr Art kReadyHandMark {"readyhandmark", {36, 36}};
// The claim bubbles of screen positions 1..3 (index = position - 1); the
// action word lies on the bubble's body.
inline constexpr Art kClaimBubbles[3] {
    {"claimbubble1", {81, 81}}, {"claimbubble2", {81, 81}}, {"claimbubble3", {81, 81}}};
inline constexpr Art kBank {"bank", {54, 31}};
inline constexpr Art kLocationBack {"locationback", {394, 39}};
// Middle of the table.
inline constexpr Art kCompass {"compass", {80, 79}};
inline constexpr Art kDealerBadge {"dealerbadge", {71, 25}};
inline constexpr Art kClock {"clock", {81, 38}};
inline constexpr Art kTilePlaceholder {"tileplaceholder", {41, 57}};
inline constexpr Art kAdvert {"advert", {82, 80}};
inline constexpr Art kDiceBadge {"dicebadge", {80, 29}};
inline constexpr Art kWealthBadge {"wealthbadge", {80, 29}};
inline constexpr Art kSmallDice {"smalldice", {24, 24}};

// The player information card: its background behind nine rows of black
// text (captions from x 22, values from x 128, rows 32 pixels apart from y 40).
inline constexpr Art kInfoCard {"infocard", {220, 331}};
// The sound and video settings dialog: its background, and the row label
// pictures 背景音乐, 系统声音, 功能声音, 方言选择 and 视频功能 (each at x 16,
// rows 48 pixels apart from y 24, with the row's toggle button to its right).
inline constexpr Art kSettingsBack {"settingsback", {220, 330}};
inline constexpr Art kSettingsRows[5] {
    {"setmusic", {91, 35}}, {"setsystemsound", {91, 35}}, {"setfunctionsound", {91, 35}},
    {"setdialect", {91, 35}}, {"setvideo", {91, 35}}};

// The hero board's ground: dark, with a pale plate behind the blue hint
// "点击查看详细战绩" (a label at 16, 48, one row of 9-point text).
inline constexpr Art kHeroBack {"heroback", {655, 454}};

// The chat: the backgrounds of the history window and the phrase window, and
// the speech bubbles by screen position (white boxes with a grey shadow on a
// key colour, which the top-left pixel and the right-most column show).
inline constexpr Art kTalkBack {"talkback", {320, 180}};
inline constexpr Art kPhraseBack {"phraseback", {319, 180}};
inline constexpr Art kSpeakBoxes[4] {
    {"speakbox0", {174, 92}}, {"speakbox1", {198, 92}}, {"speakbox2", {208, 104}}, {"speakbox3", {208, 104}}};

}  // namespace designart

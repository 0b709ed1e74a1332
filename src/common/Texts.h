#pragma once

#include <array>

// Every text the player reads in the table window and its dialogs, in UTF-8,
// grouped by where it appears. Callers turn them into QString with
// QString::fromUtf8.
namespace texts {

// Message boxes and lines of start-up.
namespace startup {
inline constexpr char kAlreadyRunning[] = "墨禾麻将游戏已经运行！";
inline constexpr char kStartFromHall[] = "本游戏需从游戏大厅中启动！";
inline constexpr char kWarningTitle[] = "警告";
inline constexpr char kConnecting[] = "正在连接服务器...";
inline constexpr char kDefaultHallTitle[] = "檀木山庄";
// The seat-shuffle label, one text per animation step.
inline constexpr std::array<const char*, 4> kShuffle {
    "正在随机换座中..", "正在随机换座中...", "正在随机换座中....", "正在随机换座中....."};
}  // namespace startup

// The leave dialog frmExit and the leave notice frmOtherExit.
namespace leave {
inline constexpr char kCaption[] = "退出";
inline constexpr char kQuestion[] = "您真的要退出吗？";
// Also the key handler's warning when the player leaves during a hand.
inline constexpr char kPenaltyWarning[] = "游戏正在进行，逃跑会扣分！";
}  // namespace leave

// Tool tips and labels of the table's controls.
namespace table {
inline constexpr std::array<const char*, 4> kSeatCommandTips {"屏蔽", "放大", "照相", "加为好友"};
inline constexpr char kOpenVideoTip[] = "打开视频";
inline constexpr char kBankTip[] = "单击打开您的道具仓库";
inline constexpr std::array<const char*, 3> kDoublingRules {"骰子点数加倍", "最少金币定倍数", "个人金币数封顶"};
}  // namespace table

}  // namespace texts

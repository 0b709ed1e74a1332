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
// A command line the client cannot connect with; the lines naming the fields
// follow it.
inline constexpr char kBadCommandLine[] = "游戏大厅传来的启动参数有误，无法连接游戏服务器，请从游戏大厅重新进入游戏！";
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
// 规则 could not open the rules page; its address follows.
inline constexpr char kRulesPageFailed[] = "无法打开游戏规则页面，请用浏览器访问：";
}  // namespace table

// The window frame's caption.
namespace frame {
inline constexpr char kCaption[] = "墨禾麻将";
}  // namespace frame

// The information card and the portrait tooltips.
namespace card {
inline constexpr std::array<const char*, 9> kCaptions {
    "玩家昵称", "性    别", "所 在 地", "积    分", "信 用 度", "登录次数", "掉线次数", "胜场次数", "败场次数"};
inline constexpr char kMale[] = "男";
inline constexpr char kFemale[] = "女";
inline constexpr char kDiceTip[] = "骰子加倍 ×";
inline constexpr char kWealthTip[] = "财富加倍 ×";
}  // namespace card

// The sound settings dialog VosSet.
namespace settings {
inline constexpr char kCaption[] = "音效设置";
}  // namespace settings

// Lines and boxes of the connection to the game server: login, reconnect,
// proxy and the box of a broken connection.
namespace session {
inline constexpr char kReconnecting[] = "正在重新连接服务器...";
inline constexpr char kLoginOk[] = "连接服务器成功！";
inline constexpr char kWelcome[] = "欢迎进入墨禾麻将";
inline constexpr char kStartFailed[] = "启动游戏失败，请重新在大厅就座后进入游戏！";
inline constexpr char kVerifyFailed[] = "验证错误，请重新登陆游戏！";
inline constexpr char kReconnectOk[] = "正在重连服务器，请等待...！";
inline constexpr char kReconnectSlow[] = "本次重连可能时间有点长，请耐心等待！";
inline constexpr char kReconnectRefused[] = "重连服务器失败，退出后请重新入座！";
inline constexpr char kGaveUp[] = "网络已断开,请退出大厅重新登陆游戏";
inline constexpr char kConnectionLost[] = "已经与服务器断开连接，请重新入座！";
inline constexpr char kNetErrorTitle[] = "墨禾麻将 - 网络连接提示";
inline constexpr char kNetErrorHead[] = "尊敬的用户，";
inline constexpr char kNetErrorTail[] = "感谢您对檀木游戏中心的支持！";
// The reason lines of the network error box, by socket error number.
inline constexpr std::array<const char*, 2> kFirewallBlocked {
    "可能您的机器上装有防火墙，游戏程序被阻止，", "请退出游戏重新设置防火墙或关闭防火墙，再登陆游戏，"};
inline constexpr char kConnectionClosed[] = "连接已被关闭，请您退出游戏并重新登陆，";
inline constexpr std::array<const char*, 2> kFirewallRefused {
    "游戏程序可能被您的防火墙(杀毒软件)阻止，", "导致游戏无法成功连接，请退出游戏重新设置防火墙或关闭防火墙，"};
inline constexpr char kTimedOut[] = "网络连接超时，请您选择相应的服务器专区，";
// The proxy.
inline constexpr char kTunnelUp[] = "连接代理服务器成功！";
inline constexpr char kProxyUnreachable[] = "无法连接代理服务器，请检查代理设置后重新登陆游戏！";
inline constexpr char kOfferFailed[] = "请求代理失败！";
inline constexpr char kAuthFailed[] = "代理服务器用户验证失败！";
inline constexpr char kConnectFailed[] = "通过代理连接主站失败！";
}  // namespace session

// Lines of the hand's course.
namespace hand {
inline constexpr char kPressContinue[] = "请点击【继续】按钮继续游戏！";
inline constexpr char kStartsSoon[] = "游戏将在15秒内开始";
// The dealer caption: one character per dealer seat bit index.
inline constexpr char kDealerWinds[] = "南西北东南西北";
}  // namespace hand

// The players at the table: their coins, their leaving and what it ends.
namespace players {
// The unit after a player's coin count.
inline constexpr char kCoins[] = "金币";
inline constexpr char kPlayers[] = "玩家";
inline constexpr char kLeftGame[] = "退出了游戏！";
inline constexpr char kLeftTheGame[] = "退出了游戏 ";
inline constexpr char kGameEnded[] = "退出了游戏！游戏结束！";
inline constexpr char kWatchEnded[] = "有用户退出，旁观结束！";
inline constexpr char kGameAborted[] = "有用户退出，请退出重新开始游戏!";
inline constexpr char kCoinsShort[] = "金币不够，退出游戏！";
inline constexpr char kChangeRoom[] = "您的金币不够，请更换房间或充值后继续游戏！";
inline constexpr char kTakeRelief[] = "您的金币不够，请领取低保或充值后继续游戏！";
}  // namespace players

// The settlement log, the round summary and the drawn-hand result on the
// score board; spaces and hyphens are part of each line.
namespace settle {
inline constexpr char kCoins[] = "金币";
inline constexpr char kGoldBars[] = "金条";
inline constexpr char kStart[] = "初始：";
inline constexpr char kRoomBase[] = "房间底金: ";
inline constexpr char kHeaderRule[] = " -------------------  ";
inline constexpr char kDealer[] = "         庄家   ";
inline constexpr char kChiPao[] = "     吃炮 ";
inline constexpr char kFangPao[] = "     放炮 ";
inline constexpr char kZimoWinner[] = "     自摸";
inline constexpr char kZimoPayer[] = "     自摸 ";
inline constexpr char kBaoJiao[] = "报叫";
inline constexpr char kSeveralWinners[] = "一炮多响";
inline constexpr char kGuiOpen[] = "           (带";
inline constexpr char kGuiClose[] = "归)";
inline constexpr char kKong[] = "杠:";
inline constexpr char kDianGang[] = "点杠:-";
inline constexpr char kAnGang[] = "暗杠:";
inline constexpr char kAnGangPay[] = "暗杠:-";
inline constexpr char kKaiGang[] = "开杠:";
inline constexpr char kKaiGangPay[] = "开杠:-";
inline constexpr char kTransferIn[] = "杠转移:";
inline constexpr char kTransferOut[] = "杠转移:-";
inline constexpr char kPig[] = " 花猪";
inline constexpr char kPigPays[] = " 花猪:-";
inline constexpr char kPigCheck[] = " 查花猪:";
inline constexpr char kChaJiaoRule12[] = "--------查叫------------";
inline constexpr char kChaJiaoRule13[] = "--------查叫-------------";
inline constexpr char kPriceGap[] = " 算差价:";
inline constexpr char kNotReady[] = " 未下叫";
inline constexpr char kLoses[] = " 输:";
inline constexpr char kWaitingHand[] = " 下叫牌型:";
inline constexpr char kWins[] = " 赢:";
inline constexpr char kWindRefund[] = "刮风退税";
inline constexpr char kRainRefund[] = "下雨退税";
// Waiting-hand and hand-type words.
inline constexpr char kFirstHu[] = "第一和";
inline constexpr char kHeavenHu[] = "天和";
inline constexpr char kGangShangPao[] = "杠上炮";
inline constexpr char kQiangGang[] = "抢杠";
inline constexpr char kGangKai[] = "杠开";
inline constexpr char kQing[] = "清";
inline constexpr char kYiSe[] = "一色";
inline constexpr char kQingYiSe[] = "清一色";
inline constexpr char kKaErTiao[] = "卡二条";
inline constexpr char kSanLong[] = "三龙";
inline constexpr char kShuangLong[] = "双龙";
inline constexpr char kLong[] = "龙";
inline constexpr char kQiDui[] = "七对";
inline constexpr char kAnQiDui[] = "暗七对";
inline constexpr char kDui[] = "对";
inline constexpr char kDaDuiZi[] = "大对子";
inline constexpr char kPingHu[] = "平胡";
// The round summary.
inline constexpr char kSubTotal[] = "小计:";
inline constexpr char kDiceDoubling[] = "骰子加倍 ×";
inline constexpr char kWealthDoubling[] = "财富加倍 ×";
inline constexpr char kSummaryRule[] = "============================";
inline constexpr char kTotal[] = "总分:";
inline constexpr char kCapped[] = "灵活封顶";
inline constexpr char kFinal[] = "最终分：";
inline constexpr char kDrawnHand[] = "      黄  庄";
}  // namespace settle

// The chat lines.
namespace chat {
// Stands for the own name in chat lines.
inline constexpr char kYou[] = "你";
inline constexpr char kSystemNotice[] = "系统提示";
}  // namespace chat

// The table chat's own texts: the sent line forms, the whisper prefix, the
// history and phrase windows.
namespace social {
// Typed lines and phrases of list 2: "说道", an ASCII colon, one blank.
inline constexpr char kSaysTyped[] = "说道: ";
// The send button and phrases of list 1: "说道", the full-width colon, one blank.
inline constexpr char kSaysWide[] = "说道： ";
// The whisper prefix is kWhisperTo + the target's nickname + kWhisperSays.
inline constexpr char kWhisperTo[] = "你对";
inline constexpr char kWhisperSays[] = "说 ：";
inline constexpr char kTooFast[] = "（发送消息太快！）";
inline constexpr char kTalkCaption[] = "聊天";
inline constexpr char kPhraseTip[] = "双击后发送你想说的话";
inline constexpr char kSpeakBoxCaption[] = "speakbox";
}  // namespace social
// The kong and hu notices and the two boards.
namespace results {
inline constexpr char kScoreCaption[] = "战绩板";
inline constexpr char kHeroCaption[] = "英雄榜";
inline constexpr char kHandsHeading[] = "局 数";
inline constexpr char kHeroHint[] = "点击查看详细战绩";
inline constexpr char kHandsTip[] = "单击所在行的局数可查看具体的胡牌信息";
inline constexpr char kTotalsHeading[] = "输赢总分：";
inline constexpr char kGuaFeng[] = "刮风";
inline constexpr char kXiaYu[] = "下雨";
inline constexpr char kHuPai[] = "胡牌";
inline constexpr char kCoins[] = "金币";
inline constexpr char kDianGang[] = " 点 ";
inline constexpr char kOf[] = " 的 ";
inline constexpr char kGangEnd[] = " 杠";
inline constexpr char kAnGang[] = " 暗杠 ";
inline constexpr char kKaiGang[] = " 开杠 ";
inline constexpr char kHuType[] = "胡牌类型:";
inline constexpr char kManyWinners[] = "一炮多响";
inline constexpr char kRobs[] = " 抢 ";
inline constexpr char kKongOf[] = "的杠";
inline constexpr char kFeeds[] = " 放炮给 ";
inline constexpr char kSelfDrawn[] = " 自摸";
// Around the extra 归 count of a winner: "(带" n "归)".
inline constexpr char kGuiOpen[] = "(带";
inline constexpr char kGuiClose[] = "归)";
}  // namespace results
// The props plug-in's treasure-box round.
namespace props {
inline constexpr char kChooseBox[] = "请选择一个宝箱打开";
inline constexpr char kWaitOthers[] = "请等待其他玩家打开宝箱";
inline constexpr char kWaitPlayers[] = "请等待玩家打开宝箱";
inline constexpr char kCoins[] = "金币";
}  // namespace props

// Video chat.
namespace video {
inline constexpr const char* kNoCamera = "您没有视频设备或您的视频源正在使用。";
inline constexpr const char* kPhotoSaved = "照相成功,照片保存在本机相册中。";
inline constexpr const char* kPhotoFailed = "照相失败,照片没有保存。";
}  // namespace video

}  // namespace texts

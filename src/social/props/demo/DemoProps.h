#pragma once

#include "SeatPortraits.h"
#include "social/props/PropPlugin.h"

#include <QObject>

#include <array>
#include <deque>

// The client's own props plug-in: deterministic results, three groups of five
// drawn treasure boxes and a drawn gift, so a treasure-box round can be seen
// at the end of every hand. Its store is a text item saying it is not there.
// It draws the portraits of the players it is given, which the table hides,
// where no video shows.
class DemoProps final : public QObject, public PropPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MoheProps_PropPlugin_iid FILE "demoprops.json")
    Q_INTERFACES(PropPlugin)
public:
    bool Initdll(const PropInitArgs& args) override;
    bool GetBaoInfo(PropBaoInfo& out) override;
    bool SetUserinfo(const QString& nickName, const QString& account, std::uint8_t seat, int position, bool credit,
        std::uint8_t sex, const QString& nameTag, const QString& face) override;
    void ClearUser(int position) override;
    void Ainit(const QString&) override {}
    void InitShowEnd() override;
    void InitShowNext(bool firstDeal) override;
    void ShowGif(int, bool) override {}
    void InitExit(std::int16_t&) override;
    int CheckSendBuff() override;
    void GetSendBuff(PropSendItem& item) override;
    int GetScoreInfo(PropScoreInfo& out) override;
    void Rec_MSG(QByteArray&) override {}
    void rec_state(int kind, int value, int position) override;
    void SetKeyDown(std::int16_t&) override {}
    void setbankstate(int state) override;
    void FixBuffPos() override {}
    bool ShowKwVideo(int, bool, int) override { return false; }
    void UpdataMyProp(bool) override {}

private:
    double m_scale = 1.0;
    std::array<QString, 4> m_names {};
    bool m_handEnded = false;
    std::deque<PropSendItem> m_items;
    SeatPortraits m_portraits;
};

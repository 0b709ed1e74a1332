#pragma once

#include "social/props/PropPlugin.h"

// The one way into the plug-in: every member goes through here, and a member
// that throws counts as the empty answer (false, 0, no item) and is noted in
// the debug log. Without a plug-in every call answers empty.
class PropCalls {
public:
    void attach(PropPlugin* plugin) { m_plugin = plugin; }
    PropPlugin* plugin() const { return m_plugin; }
    bool attached() const { return m_plugin != nullptr; }
    // Whether the last call threw (Initdll's failure and refusal differ).
    bool lastFailed() const { return m_lastFailed; }

    bool Initdll(const PropInitArgs& args);
    bool GetBaoInfo(PropBaoInfo& out);
    bool SetUserinfo(const QString& nickName, const QString& account, std::uint8_t seat, int position, bool credit,
        std::uint8_t sex, const QString& nameTag, const QString& face);
    void ClearUser(int position);
    void Ainit(const QString& fileName);
    void InitShowEnd();
    void InitShowNext(bool firstDeal);
    void ShowGif(int kind, bool opening);
    void InitExit(std::int16_t code);
    int CheckSendBuff();
    void GetSendBuff(PropSendItem& item);
    int GetScoreInfo(PropScoreInfo& out);
    void Rec_MSG(QByteArray& frame);
    void rec_state(int kind, int value, int position);
    void SetKeyDown(std::int16_t& keyCode);
    void setbankstate(int state);
    void FixBuffPos();
    bool ShowKwVideo(int position, bool show, int reserved);
    void UpdataMyProp(bool value);

private:
    template <typename R, typename F>
    R guarded(const char* member, R empty, F&& call);

    PropPlugin* m_plugin = nullptr;
    bool m_lastFailed = false;
};

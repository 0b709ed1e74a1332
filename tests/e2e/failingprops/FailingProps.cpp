// A props plug-in that fails the end of every hand, for the end-to-end runs
// of a failing plug-in: MOHE_FAILING_PROPS=throw makes GetScoreInfo throw,
// anything else makes it answer "not yet" for ever. Everything else answers
// as a working plug-in without treasure boxes would.
#include "social/props/PropPlugin.h"

#include <QObject>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

class FailingProps final : public QObject, public PropPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MoheProps_PropPlugin_iid FILE "failingprops.json")
    Q_INTERFACES(PropPlugin)
public:
    bool Initdll(const PropInitArgs&) override { return true; }
    bool GetBaoInfo(PropBaoInfo&) override { return false; }
    bool SetUserinfo(const QString&, const QString&, std::uint8_t, int, bool, std::uint8_t, const QString&,
        const QString&) override
    {
        return true;
    }
    void ClearUser(int) override {}
    void Ainit(const QString&) override {}
    void InitShowEnd() override {}
    void InitShowNext(bool) override {}
    void ShowGif(int, bool) override {}
    void InitExit(std::int16_t&) override {}
    int CheckSendBuff() override { return 0; }
    void GetSendBuff(PropSendItem&) override {}
    int GetScoreInfo(PropScoreInfo&) override
    {
        const char* mode = std::getenv("MOHE_FAILING_PROPS");
        if (mode != nullptr && std::strcmp(mode, "throw") == 0)
            throw std::runtime_error("no results");
        return 0;
    }
    void Rec_MSG(QByteArray&) override {}
    void rec_state(int, int, int) override {}
    void SetKeyDown(std::int16_t&) override {}
    void setbankstate(int) override {}
    void FixBuffPos() override {}
    bool ShowKwVideo(int, bool, int) override { return false; }
    void UpdataMyProp(bool) override {}
};

#include "FailingProps.moc"

/*
 * Implements the plug-in interface from fields that tests set. Each member first logs a line with
 * its name and arguments through hit, which throws when that name is in failing, and then answers
 * from the scripted fields. Items leave the front of the items queue one per GetSendBuff, and
 * GetScoreInfo steps through scoreAnswers. ScriptedSource hands out this one instance and counts
 * creates and releases, so tests can tell a reused plug-in from a new one.
 */
#pragma once

#include "social/props/PluginSource.h"
#include "social/props/PropPlugin.h"

#include <QSet>
#include <QStringList>

#include <deque>
#include <functional>
#include <stdexcept>

// An in-process plug-in that plays a script: queued items, chosen answers,
// members made to throw, and a log of every call.
class ScriptedPlugin final : public PropPlugin {
public:
    QStringList calls;
    QSet<QString> failing;         // members that throw
    bool initAnswer = true;
    bool baoAnswer = true;
    PropBaoInfo bao = DefaultBao();
    bool userAnswer = true;
    std::deque<PropSendItem> items;
    // GetScoreInfo answers these in turn, then the last one again.
    std::deque<int> scoreAnswers {1};
    PropScoreInfo score;
    bool kwVideoAnswer = true;
    std::int16_t keyReplacement = 0;
    // Called at each call, after it is logged.
    std::function<void(const QString& call)> onCall;

    // Fifteen positions in five columns and three rows; for example k = 7 lies at (100 + 50 x 2,
    // 200 + 60 x 1) = (200, 260). The other vectors have the lengths with which start() reaches
    // the boxes state, and the layout tests change one length at a time.
    static PropBaoInfo DefaultBao()
    {
        PropBaoInfo b;
        for (int k = 0; k < 15; ++k)
            b.pos.push_back({100 + 50 * (k % 5), 200 + 60 * (k / 5)});
        b.center = {500, 300};
        b.seatPos = {{{10, 600}}, {{10, 200}}, {{500, 10}}, {{900, 200}}};
        b.labelPos = {512, 150};
        b.anim = {40, 4};
        b.boxPicture = QImage(40, 30, QImage::Format_ARGB32);
        b.boxSize = {40, 30};
        b.giftPicture = QImage(20, 20, QImage::Format_ARGB32);
        b.giftSize = {20, 20};
        return b;
    }

    bool Initdll(const PropInitArgs& a) override
    {
        hit(QStringLiteral("Initdll %1 %2 %3 %4 %5").arg(a.userName, a.mode, a.key).arg(a.scale).arg(a.initArg));
        return initAnswer;
    }
    bool GetBaoInfo(PropBaoInfo& out) override
    {
        // out is written before the hit, so a throwing call still leaves the layout filled in.
        out = bao;
        hit(QStringLiteral("GetBaoInfo"));
        return baoAnswer;
    }
    bool SetUserinfo(const QString& nick, const QString&, std::uint8_t, int position, bool, std::uint8_t,
        const QString&, const QString&) override
    {
        hit(QStringLiteral("SetUserinfo %1 %2").arg(nick).arg(position));
        return userAnswer;
    }
    void ClearUser(int position) override { hit(QStringLiteral("ClearUser %1").arg(position)); }
    void Ainit(const QString& f) override { hit(QStringLiteral("Ainit %1").arg(f)); }
    void InitShowEnd() override { hit(QStringLiteral("InitShowEnd")); }
    void InitShowNext(bool first) override { hit(QStringLiteral("InitShowNext %1").arg(first)); }
    void ShowGif(int kind, bool opening) override { hit(QStringLiteral("ShowGif %1 %2").arg(kind).arg(opening)); }
    void InitExit(std::int16_t& code) override { hit(QStringLiteral("InitExit %1").arg(code)); }
    // CheckSendBuff answers this instead of the queue's length when set.
    int sendBuffAnswer = -1;
    int CheckSendBuff() override
    {
        hit(QStringLiteral("CheckSendBuff"));
        // With sendBuffAnswer unset (-1) the count is the queue length, so an empty queue answers
        // 0.
        return sendBuffAnswer >= 0 ? sendBuffAnswer : static_cast<int>(items.size());
    }
    void GetSendBuff(PropSendItem& item) override
    {
        hit(QStringLiteral("GetSendBuff"));
        // On an empty queue the item stays as the caller passed it.
        if (items.empty())
            return;
        item = items.front();
        items.pop_front();
    }
    int GetScoreInfo(PropScoreInfo& out) override
    {
        hit(QStringLiteral("GetScoreInfo"));
        // The front answer is removed only while another follows, so the last one answers every
        // later call: {0, 1} answers 0 and then 1 for good.
        const int answer = scoreAnswers.front();
        if (scoreAnswers.size() > 1)
            scoreAnswers.pop_front();
        // Only answer 1 fills out; any other answer leaves the caller's score untouched.
        if (answer == 1)
            out = score;
        return answer;
    }
    void Rec_MSG(QByteArray& frame) override { hit(QStringLiteral("Rec_MSG %1").arg(static_cast<int>(frame.at(3)))); }
    void rec_state(int kind, int value, int position) override
    {
        hit(QStringLiteral("rec_state %1 %2 %3").arg(kind).arg(value).arg(position));
    }
    void SetKeyDown(std::int16_t& key) override
    {
        hit(QStringLiteral("SetKeyDown %1").arg(key));
        // Zero means no replacement, so the key can never be rewritten to 0.
        if (keyReplacement != 0)
            key = keyReplacement;
    }
    void setbankstate(int state) override { hit(QStringLiteral("setbankstate %1").arg(state)); }
    void FixBuffPos() override { hit(QStringLiteral("FixBuffPos")); }
    bool ShowKwVideo(int position, bool show, int) override
    {
        hit(QStringLiteral("ShowKwVideo %1 %2").arg(position).arg(show));
        return kwVideoAnswer;
    }
    void UpdataMyProp(bool v) override { hit(QStringLiteral("UpdataMyProp %1").arg(v)); }

    // Matches by prefix, so "InitExit" counts "InitExit 0", while "InitShowNext 1" counts only
    // calls with that argument.
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& c : calls)
            n += c.startsWith(prefix) ? 1 : 0;
        return n;
    }

private:
    void hit(const QString& line)
    {
        // The line is logged and onCall runs before any throw, so a failing member still shows up
        // in calls.
        calls << line;
        if (onCall)
            onCall(line);
        // The member is the text before the first space, the name with which every logged line
        // begins.
        const QString member = line.section(QLatin1Char(' '), 0, 0);
        if (failing.contains(member))
            throw std::runtime_error("scripted failure");
    }
};

// Hands the scripted plug-in out, or answers missing or failed.
class ScriptedSource final : public PluginSource {
public:
    explicit ScriptedSource(ScriptedPlugin& plugin) : m_plugin(plugin) {}
    Found answer = Found::Loaded;
    int creates = 0;
    int releases = 0;

    Result create() override
    {
        ++creates;
        // creates counts every attempt, but the plug-in is handed out only when answer is Loaded;
        // otherwise the pointer is null.
        return {answer, answer == Found::Loaded ? &m_plugin : nullptr};
    }
    void release() override
    {
        // onRelease is optional and runs after the count is raised.
        ++releases;
        if (onRelease)
            onRelease();
    }
    std::function<void()> onRelease;

private:
    ScriptedPlugin& m_plugin;
};

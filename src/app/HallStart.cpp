#include "app/HallStart.h"

#include "app/AppState.h"
#include "app/HallCommandLine.h"
#include "common/Constants.h"
#include "common/GeneralHelpers.h"
#include "common/TableState.h"
#include "common/Texts.h"
#include "net/SessionStarter.h"
#include "platform/DebugLog.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramExit.h"
#include "platform/Warning.h"
#include "ui/TableItem.h"

#include <utility>

namespace {

// The process status of a client that could not use its command line.
constexpr int kExitBadCommandLine = 1;

}  // namespace

HallStart::HallStart(HallStartTargets to)
    : m_to(to)
{
}

HallStart::~HallStart()
{
    WipeBytes(m_loginKey);
}

bool HallStart::readLine(QByteArray& line)
{
    HallCommandLine cmd = ParseHallCommandLine(line);
    WipeBytes(line);
    if (cmd.empty) {
        m_to.boxes.show(
            QString::fromUtf8(texts::startup::kWarningTitle), QString::fromUtf8(texts::startup::kStartFromHall));
        m_to.exit.endNow(0);
        return false;
    }
    for (const QString& problem : cmd.problems)
        WarnOnStderr(problem);
    if (!cmd.connectable) {
        // Without a usable connection the window would only ever say it is
        // connecting: the player is told what is wrong, and the client ends.
        WarnOnStderr(QStringLiteral("not connecting to the game server; the hall's command line needs correcting"));
        QString text = QString::fromUtf8(texts::startup::kBadCommandLine);
        for (const QString& problem : cmd.problems)
            text += QStringLiteral("\n") + problem;
        cmd.forgetSecrets();
        m_to.boxes.show(QString::fromUtf8(texts::startup::kWarningTitle), text);
        m_to.exit.endNow(kExitBadCommandLine);
        return false;
    }

    m_to.switches.g_bWatchMode = cmd.g_bWatchMode;
    m_to.seats.custom[0].Account = QString::fromLatin1(cmd.account);
    m_to.app.g_sPropUser = m_to.seats.custom[0].Account;
    m_to.app.g_ServerAddr = cmd.serverHost;
    if (cmd.g_bWatchMode)
        m_to.seats.g_UserInfo[0].UserNo = cmd.watchedUserNo;
    m_to.location.setCaption(cmd.areaName);
    m_to.location.setFontSize(LocationFontSize(cmd.areaName, m_to.switches.g_fScaleX < 1.0f));

    m_to.app.g_bAutoMode = cmd.g_bAutoMode;
    m_to.switches.g_sHallTitle = cmd.hallTitle;
    m_to.app.g_sAutoCaption = cmd.g_sAutoCaption;
    m_to.switches.g_iPropAllowed = cmd.g_iPropAllowed;
    m_to.app.g_iPropInitArg = cmd.g_iPropInitArg;

    ConnectionSettings settings;
    settings.account = cmd.account;
    settings.serverHost = cmd.serverHost;
    settings.serverPort = static_cast<quint16>(cmd.serverPort);
    settings.connectMode = cmd.g_iConnectMode;
    settings.proxyHost = cmd.proxyHost;
    settings.proxyPort = static_cast<quint16>(cmd.proxyPort);
    settings.proxyUser = cmd.proxyUser;
    // Moved, not copied, as the key below: the session keeps its own copy,
    // and the one buffer left is wiped here.
    settings.proxyPass = std::exchange(cmd.proxyPass, QByteArray());
    m_to.session.SetConnection(settings);
    WipeBytes(settings.proxyPass);

    m_account = cmd.account;
    // Moved, not copied: the parsed line keeps no second holder of the key.
    WipeBytes(m_loginKey);
    m_loginKey = std::exchange(cmd.loginKey, QByteArray());
    m_connectMode = cmd.g_iConnectMode;
    cmd.forgetSecrets();
    m_lineRead = true;
    return true;
}

void HallStart::connect()
{
    if (!m_lineRead)
        return;
    m_to.session.PrepareConnect();
    // Only the login frame keeps the key.
    m_to.session.BuildLoginFrame(m_account, m_loginKey);
    WipeBytes(m_loginKey);

    if (m_connectMode == CONNECT_DIRECT)
        m_to.session.ConnectDirect();
    else if (m_connectMode == CONNECT_SOCKS5)
        m_to.session.ProxyConnect();
    else
        debuglog::line(QStringLiteral("connection mode %1: no connection").arg(m_connectMode));
}

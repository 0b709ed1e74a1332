#include "app/OwnSession.h"

#include "app/MainForm.h"

namespace {

// The dialogs exist before the session; their buttons reach its leave notice
// and exit dialog families only once clicked.
LeaveDialogEvents RosterEvents(ServerSession& session)
{
    return LeaveDialogEvents {
        [&session] { session.playersLeaving().LeaveNoticeOk(); },
        [&session] { session.playersLeaving().LeaveNoticeCancel(); },
        [&session] { session.leaveDialog().ExitDialogLoad(); },
        [&session] { session.leaveDialog().ExitDialogOk(); },
        [&session] { session.leaveDialog().ExitDialogCancel(); },
    };
}

// The records each part writes, taken from the whole state by name.
HandRecords handRecords(TableState& t)
{
    return {.seats = t, .seating = t, .inPlay = t, .tiles = t};
}

HandCycleRecords handCycleRecords(TableState& t)
{
    return {.offer = t, .hu = t, .totals = t, .props = t, .tallies = t};
}

OwnPlayRecords ownPlayRecords(TableState& t)
{
    return {.seats = t, .offer = t, .inPlay = t, .tiles = t};
}

Settlement::Records settlementRecords(TableState& t)
{
    return {.seats = t, .seating = t, .hu = t, .tiles = t, .tallies = t, .props = t};
}

}  // namespace

OwnSession::OwnSession(TableState& table, Services svc, PictureResources& pictures, MainForm& form,
    SessionPeers peers)
    : services(svc)
    , sound(table.g_bSoundOn, svc.programDir)
    , dialogs(pictures, form, RosterEvents(session))
    , adPanel(form.c.WebBrowser1)
    , shufflePanel(form.c.WebBrowser2)
    , window(form, form.c, dialogs, pictures, table, TableWindowControls::Panels {&adPanel, &shufflePanel})
    , chat(ChatBinding {table, table.g_sChatSend, session, form, form.c, pictures,
          [&pictures](const QString& name) { return pictures.design(name); }, svc.programDir,
          [this] { return session.state().g_bConnected; }})
    // The session is built after the hand cycle; the cycle asks it only after a wait.
    , hand(table, handRecords(table), handCycleRecords(table), scene, services, sound,
          [this] { return session.InHand(); })
    // The claims take the session's sending and turn countdown, used only once clicked.
    , claims(WindowClaimsPorts {window, form.c, pictures, table, ownPlayRecords(table), table, table, session,
          session, board, sound})
    , results(table, settlementRecords(table),
          WindowResults::Parts {form, form.c, window, pictures, svc.programDir,
              [this] { return static_cast<std::int64_t>(session.handState().g_lRoomBaseGold); },
              [this] { return session.handState().g_sWealthMultiple; }})
    , claimDisplay(table, handRecords(table), scene, services, sound, tableBoards)
    , spectator(table, handRecords(table), table, scene, services, sound, tableBoards)
    , session(table, svc,
          Subsystems {window, hand, claims, results, spectator, peers.video, peers.props, chat, sound})
{
    claims.SetClaimDisplay(&claimDisplay);
    hand.DrawnHandCleared = [this] { session.handState().g_bDrawnHand = false; };
    hand.HandEnded = [this] { session.EndHand(); };
    hand.TableCleared = [this] { chat.HideChatWindows(); };
}

void OwnSession::showTileScene(TableControls& controls, PictureResources& pictures)
{
    painter = std::make_unique<TileScenePainter>(scene, controls, pictures);
}

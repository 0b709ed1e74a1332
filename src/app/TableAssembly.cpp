/*
 * Builds every table subsystem in the constructor's member initializer list and wires them
 * together. Small helpers turn the session's leave answers into dialog callbacks, hand each part
 * its record views cut from the one TableState, and connect the video strips' mouse signals. The
 * constructor body joins intents to the finished session, and the destructor parts them again.
 * showTileScene builds the painter later, on its own.
 */
#include "app/TableAssembly.h"

#include "app/KeyCodes.h"
#include "app/MainForm.h"
#include "ui/ItemIndex.h"

#include <utility>

namespace {

// The dialogs' buttons answer the session's leave notice and exit dialog.
LeaveDialogEvents leaveDialogAnswers(LeaveAnswers& session)
{
    // Each lambda captures the session by reference, so it must outlive the dialogs. Here it is
    // `intents`, a member declared before `dialogs`.
    return LeaveDialogEvents {
        [&session] { session.LeaveNoticeOk(); },
        [&session] { session.LeaveNoticeCancel(); },
        [&session] { session.ExitDialogLoad(); },
        [&session] { session.ExitDialogOk(); },
        [&session] { session.ExitDialogCancel(); },
    };
}

// The records each part writes, taken from the whole state by name.
HandRecords handRecords(TableState& t)
{
    // Every field is bound to the same TableState; each part sees only the record interface of its
    // field.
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

// The video's buttons on the own strips and its icons on the table.
void connectVideoClicks(TableVideo& video, TableControls& c, const TableState& table)
{
    // Covers strips 0 to 3, and any strip without a widget is skipped.
    for (int k = 0; k < 4; ++k) {
        PictureBox* strip = c.PicLocal[static_cast<size_t>(k)].widget();
        if (!strip)
            continue;
        QObject::connect(strip, &PictureBox::itemClicked, strip, [&video, &c](TableItem* item) {
            // IndexOfItem gives -1 for an item outside ImCmd, so a click on any other part of the
            // strip is dropped.
            if (const int i = IndexOfItem(c.ImCmd, item); i >= 0)
                video.ImCmd_Click(i);
        });
        // A move over an ImCmd button goes to that button. Anywhere else on the strip it goes to
        // the strip's own position k.
        QObject::connect(strip, &PictureBox::itemMouseMove, strip, [&video, &c, k](TableItem* item, QPointF) {
            if (const int i = IndexOfItem(c.ImCmd, item); i >= 0)
                video.ImCmd_MouseMove(i);
            else
                video.PicLocal_MouseMove(k);
        });
    }
    if (c.Pic1) {
        // The pointer back on the table hides the tooltip box of the own strip.
        QObject::connect(c.Pic1, &PictureBox::itemMouseMove, c.Pic1, [&video, &table](TableItem*, QPointF) {
            // Reads the table state at each move, so it follows g_bHasVideo as it changes.
            if (table.g_bHasVideo)
                video.HideTiplbl();
        });
        QObject::connect(c.Pic1, &PictureBox::itemClicked, c.Pic1, [&video, &c](TableItem* item) {
            if (const int i = IndexOfItem(c.ImgShow, item); i >= 0)
                video.ImgShow_Click(i);
        });
    }
}

}  // namespace

// Members are built in their declaration order in the header, not in the order of this list.
// pressKey is copied into the window's countdown lambda and later moved into props; this works
// only because `window` is declared before `props`. The sources' plug-in loader goes to props, and
// the relay and camera go to video.
TableAssembly::TableAssembly(TableState& table, AppState& app, Services svc, PictureResources& pictures, MainForm& form,
    OutsideSources sources, std::function<void(std::int16_t key)> pressKey)
    : services(svc)
    , sound(table.g_bSoundOn, svc.programDir)
    , dialogs(pictures, form, leaveDialogAnswers(intents))
    , adPanel(form.c.WebBrowser1)
    , shufflePanel(form.c.WebBrowser2)
    // The turn countdown presses F1 for a player who keeps timing out.
    , window(form, form.c, dialogs, pictures, table, TableWindowControls::Panels {&adPanel, &shufflePanel},
          [pressKey] { pressKey(vbKeyF1); })
    , claimButtons(form, form.c, pictures)
    , chat(ChatBinding {table, table.g_sChatSend, intents, form, form.c, pictures,
          [&pictures](const QString& name) { return pictures.design(name); }, svc.programDir,
          [this] { return intents.LoggedIn(); }})
    , hand(table, handRecords(table), handCycleRecords(table), scene, services, sound,
          [this] { return intents.TableGeneration(); },
          HandCycleHooks {[&table] { table.g_bDrawnHand = false; }, [this] { chat.HideChatWindows(); }})
    , results(table, settlementRecords(table),
          WindowResults::Parts {form, form.c, window, pictures, svc.programDir,
              [&t = std::as_const(table)] { return static_cast<std::int64_t>(t.g_lRoomBaseGold); },
              [&t = std::as_const(table)] { return t.g_sWealthMultiple; }})
    , claimDisplay(table, handRecords(table), scene, services, sound, tableBoards)
    , claims(WindowClaimsPorts {window, claimButtons, form.c, pictures, table, ownPlayRecords(table), table, table,
          intents, intents, intents, board, sound, claimDisplay})
    , spectator(table, handRecords(table), table, scene, services, sound, tableBoards)
    , props(PropHost {table, table, table, svc.clock, svc.random, form.c, window, chat, intents, intents, &form,
                app.g_sPropUser, app.g_iPropInitArg, [this] { return intents.LoggedIn(); }, app.g_bPropVideoShown,
                app.g_iPropVideoPos, std::move(pressKey)},
          std::move(sources.plugins))
    , video(VideoBinding {table, table, form.c, form,
                [this](bool portraitShown, int position) { props.RecStateVideo(portraitShown, position); }, pictures,
                [&app] { return app.g_ServerAddr; },
                intents,
                svc.programDir},
          std::move(sources.relay), std::move(sources.capture))
    , session(table, svc, Subsystems {window, hand, claims, results, spectator, video, props, chat, sound})
{
    // Joined only here, once the last member, the session, exists.
    intents.join(session);
    // Connected after `video` is built, because the lambdas hold it by reference.
    connectVideoClicks(video, form.c, table);
}

TableAssembly::~TableAssembly()
{
    // The session goes first, as the last part built.
    intents.part();
}

void TableAssembly::showTileScene(TableControls& controls, PictureResources& pictures)
{
    // A second call replaces the painter and destroys the one before it.
    painter = std::make_unique<TileScenePainter>(scene, controls, pictures);
}

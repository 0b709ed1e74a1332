/*
 * BindTableVideo hands a TableVideo its binding from the client: the table state, the window's
 * controls, the plug-in's video reports, the relay host and a preview refresh. The refresh flags
 * the own session's tick and wakes it. The rest of the function connects the four local strips and
 * the table picture to the video's click and move handlers. indexOf maps a clicked item to its
 * slot in a control array.
 */
#include "app/VideoWiring.h"

#include "app/Client.h"
#include "app/MainForm.h"
#include "app/OwnSession.h"
#include "social/Props.h"
#include "video/TableVideo.h"

#include <algorithm>

namespace {

// A null item gives -1 even when the array holds null entries. For {a, nullptr, b}, a null item
// gives -1, not 1.
template <size_t N>
int indexOf(const std::array<TableItem*, N>& items, const TableItem* item)
{
    const auto it = std::find(items.begin(), items.end(), item);
    return item && it != items.end() ? static_cast<int>(it - items.begin()) : -1;
}

}  // namespace

void BindTableVideo(TableVideo& video, Client& client, Props& props)
{
    // Both ownSession() and mainForm() are dereferenced unchecked, so the client must have its
    // session and window before binding.
    ServerSession& session = client.ownSession()->session;
    MainForm& form = *client.mainForm();
    TableControls& c = form.c;
    AppState& app = client.app;
    video.bind(VideoBinding {client.state, client.state, c, form,
        [&props](bool portraitShown, int position) { props.RecStateVideo(portraitShown, position); },
        client.pictures, [&app] { return app.g_ServerAddr; },
        [&session] {
            // Both values are set before Wake, so the tick woken next finds the refresh flagged
            // and its count restarted from 0.
            session.state().g_bCamRefresh = true;
            session.state().g_iCamRefreshTicks = 0;
            session.tick().Wake();
        },
        client.svc.programDir});

    // Strips 0 to 3 are connected, and any strip without a widget is skipped.
    for (int k = 0; k < 4; ++k) {
        PictureBox* strip = c.PicLocal[static_cast<size_t>(k)].widget();
        if (!strip)
            continue;
        QObject::connect(strip, &PictureBox::itemClicked, strip, [&video, &c](TableItem* item) {
            if (const int i = indexOf(c.ImCmd, item); i >= 0)
                video.ImCmd_Click(i);
        });
        QObject::connect(strip, &PictureBox::itemMouseMove, strip, [&video, &c, k](TableItem* item, QPointF) {
            if (const int i = indexOf(c.ImCmd, item); i >= 0)
                video.ImCmd_MouseMove(i);
            else
                video.PicLocal_MouseMove(k);
        });
    }
    if (c.Pic1) {
        // The pointer back on the table hides the tooltip box of the own strip.
        QObject::connect(c.Pic1, &PictureBox::itemMouseMove, c.Pic1, [&video, &client](TableItem*, QPointF) {
            // The client's state is read at each move, not when the binding is made.
            if (client.state.g_bHasVideo)
                video.HideTiplbl();
        });
        QObject::connect(c.Pic1, &PictureBox::itemClicked, c.Pic1, [&video, &c](TableItem* item) {
            if (const int i = indexOf(c.ImgShow, item); i >= 0)
                video.ImgShow_Click(i);
        });
    }
}

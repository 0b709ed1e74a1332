/*
 * Builds a test harness around TableVideo. It creates the table's design controls on a 1024x768
 * main window, hides the video widgets, and sets scale, video-on and four seat accounts on a
 * TableState. It then hands all of this, with a transport and a camera, to a new TableVideo. The
 * rig is also the PreviewRefresh, counting refresh requests, and it records rec-state reports and
 * folder-open requests for the tests to inspect. Because video is declared after the widgets and
 * state it binds, it is destroyed before them.
 */
#pragma once

#include "common/PictureResources.h"
#include "common/TableState.h"
#include "support/FakeVideoTransport.h"
#include "ui/TableControls.h"
#include "video/BmpFrame.h"
#include "video/TableVideo.h"
#include "video/VideoView.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <utility>
#include <vector>

// The table's design controls under a plain main window, four seated
// accounts, and a video chat over a scripted transport and camera.
struct VideoRig : PreviewRefresh {
    // Over the scripted transport and camera unless others are given.
    explicit VideoRig(float scale = 1.0f, std::unique_ptr<VideoTransport> realTransport = {},
        std::unique_ptr<CaptureSource> realCamera = {}, std::array<const char*, 4> accounts = {"me", "ann", "bob", "cid"})
    {
        // Every member declared before video is already constructed when the body runs, so the
        // lookup lambda can reach pictures even if CreateDesignControls calls it at once.
        CreateDesignControls(c, main, pic1, [this](const QString& name) { return pictures.design(name); });
        main.setGeometry(40, 30, 1024, 768);
        pic1.setGeometry(0, 0, 1024, 768);
        // Hidden until used, as the table's layout leaves them.
        c.vcap1.setVisible(false);
        for (size_t k = 0; k < 4; ++k) {
            c.vshow[k].setVisible(false);
            c.PicLocal[k].setVisible(false);
            // ImgKuang and ImgShow entries may be null, so each is checked before it is hidden.
            if (c.ImgKuang[k])
                c.ImgKuang[k]->setVisible(false);
            if (c.ImgShow[k])
                c.ImgShow[k]->setVisible(false);
        }
        table.g_fScaleX = scale;
        table.g_fScaleY = scale;
        table.g_bVideoOn = true;
        for (size_t p = 0; p < 4; ++p)
            table.custom[p].Account = accounts[p];
        // The raw pointer is taken before ownership moves into TableVideo. When a real transport
        // is passed, transport stays null, so channel() and callsOf checks only work with the
        // fake.
        if (!realTransport) {
            auto t = std::make_unique<FakeVideoTransport>();
            transport = t.get();
            realTransport = std::move(t);
        }
        if (!realCamera) {
            auto cam = std::make_unique<FakeCapture>();
            camera = cam.get();
            realCamera = std::move(cam);
        }
        // relayHost is read through a lambda at each call, so a test may change it after
        // construction; the rig itself is passed as the PreviewRefresh.
        video = std::make_unique<TableVideo>(VideoBinding {table, table, c, main,
            [this](bool shown, int position) { recStates.emplace_back(shown, position); }, pictures,
            [this] { return relayHost; }, *this,
            folder.path()}, std::move(realTransport), std::move(realCamera));
        // Opening a folder only records its path.
        video->openFolder = [this](const QString& folder) { openedFolders << folder; };
    }

    void RequestCameraRefresh() override { ++refreshRequests; }

    void loadPlugin()
    {
        // Nothing is loaded; this only sets g_iPropState to 1 before the video calls.
        table.g_iPropState = 1;
    }

    // Channel n carrying `user` at `state`.
    void channel(int n, const QString& user, std::int16_t state)
    {
        // Scripts the fake transport's channel n; transport must be the fake.
        transport->channels[n].user = user;
        transport->channels[n].state = state;
    }

    QStringList sysmsg(int line) const
    {
        QStringList out;
        // Collects the item texts of one Sysmsg list in list order.
        for (int i = 0; i < c.Sysmsg[static_cast<size_t>(line)]->count(); ++i)
            out << c.Sysmsg[static_cast<size_t>(line)]->item(i)->text();
        return out;
    }

    static QByteArray frame(QRgb colour)
    {
        // A frame-sized RGB888 image of one colour, encoded as the bytes vcap1_FrameCaptured
        // takes.
        QImage picture(bmpframe::kFrameWidth, bmpframe::kFrameHeight, QImage::Format_RGB888);
        picture.fill(colour);
        return bmpframe::EncodeFrame(picture);
    }

    QTemporaryDir folder;
    QWidget main;
    PictureBox pic1 {&main};
    TableControls c;
    PictureResources pictures;
    TableState table;
    // Null unless the rig built the fake itself, and the same holds for camera.
    FakeVideoTransport* transport = nullptr;
    FakeCapture* camera = nullptr;
    std::unique_ptr<TableVideo> video;
    int refreshRequests = 0;
    // The game server's host, also the relay's.
    QString relayHost = QStringLiteral("game.example");
    QStringList openedFolders;
    // One (shown, position) pair per callback from TableVideo, in call order.
    std::vector<std::pair<bool, int>> recStates;
};

#include "VideoRig.h"
#include "video/CameraSource.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A camera that answers start() the way a test asks: at once, or from the
// event loop afterwards, as a real one reports an open or a busy device.
class ScriptedCamera final : public CameraDevice {
public:
    enum class Answer { Runs, Busy, RunsLater, BusyLater, Silent };

    bool present() const override { return isPresent; }
    void start() override
    {
        ++starts;
        m_failed = false;
        switch (answer) {
        case Answer::Runs: set(true, false); break;
        case Answer::Busy: set(false, true); break;
        case Answer::RunsLater: QTimer::singleShot(0, [this] { set(true, false); }); break;
        case Answer::BusyLater: QTimer::singleShot(0, [this] { set(false, true); }); break;
        case Answer::Silent: break;
        }
    }
    void stop() override
    {
        ++stops;
        m_active = false;
    }
    bool active() const override { return m_active; }
    bool failed() const override { return m_failed; }

    void picture(QRgb colour)
    {
        QImage p(320, 240, QImage::Format_RGB32);
        p.fill(colour);
        if (PictureArrived)
            PictureArrived(p);
    }

    bool isPresent = true;
    Answer answer = Answer::Runs;
    int starts = 0;
    int stops = 0;

private:
    void set(bool active, bool failed)
    {
        m_active = active;
        m_failed = failed;
        if (StateChanged)
            StateChanged();
    }
    bool m_active = false;
    bool m_failed = false;
};

using Answer = ScriptedCamera::Answer;

}  // namespace

TEST(CameraSource, StartsOnlyACameraThatRuns)
{
    struct Case {
        const char* what;
        bool present;
        Answer answer;
        int result;
    };
    const Case cases[] = {
        {"no camera", false, Answer::Runs, -1},
        {"runs at once", true, Answer::Runs, 0},
        {"runs once opened", true, Answer::RunsLater, 0},
        {"busy at once", true, Answer::Busy, -1},
        {"busy once opened", true, Answer::BusyLater, -1},
        {"neither runs nor fails", true, Answer::Silent, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto device = std::make_unique<ScriptedCamera>();
        ScriptedCamera& camera = *device;
        camera.isPresent = k.present;
        camera.answer = k.answer;
        // The silent camera is given up at once; the others answer first.
        CameraSource source(std::move(device), k.answer == Answer::Silent ? 1 : CameraSource::kOpenWaitMs);
        EXPECT_EQ(source.Start(), k.result);
        EXPECT_EQ(camera.starts, k.present ? 1 : 0);
        // A camera that is not used is let go at once.
        EXPECT_EQ(camera.stops, k.present && k.result != 0 ? 1 : 0);
        EXPECT_FALSE(k.result != 0 && camera.active());
    }
}

TEST(CameraSource, PicturesBecomeWholeFrames)
{
    auto device = std::make_unique<ScriptedCamera>();
    ScriptedCamera& camera = *device;
    CameraSource source(std::move(device));
    std::vector<QByteArray> frames;
    source.FrameCaptured = [&frames](const QByteArray& f) { frames.push_back(f); };
    ASSERT_EQ(source.Start(), 0);
    camera.picture(qRgb(200, 0, 0));
    ASSERT_EQ(frames.size(), 1u);
    const QImage decoded = bmpframe::DecodeFrame(frames[0]);
    EXPECT_EQ(decoded.size(), QSize(bmpframe::kFrameWidth, bmpframe::kFrameHeight));
    EXPECT_EQ(decoded.pixel(10, 10), qRgb(200, 0, 0));
}

// A busy camera reaches the player as the missing camera does: the portrait
// stays and the message says so; the next hand tries again.
TEST(CameraSource, ABusyCameraIsReportedAtTheTable)
{
    auto device = std::make_unique<ScriptedCamera>();
    ScriptedCamera& camera = *device;
    camera.answer = Answer::BusyLater;
    VideoRig rig(1.0f, {}, std::make_unique<CameraSource>(std::move(device)));
    rig.video->OpenLocalVideo();
    EXPECT_FALSE(rig.table.g_bHasVideo);
    EXPECT_FALSE(rig.c.vcap1.isVisible());
    EXPECT_EQ(rig.refreshRequests, 0);
    EXPECT_EQ(rig.sysmsg(0), QStringList({QString::fromUtf8("您没有视频设备或您的视频源正在使用。")}));

    rig.video->QuitVideo();
    camera.answer = Answer::RunsLater;
    rig.video->OpenLocalVideo();
    EXPECT_TRUE(rig.table.g_bHasVideo);
    EXPECT_EQ(camera.starts, 2);
}

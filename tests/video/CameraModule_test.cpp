#include "VideoRig.h"
#include "video/CaptureChoice.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Whether a file of that name is mapped into this process.
bool mapped(const QString& fileName)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    const std::string name = fileName.toStdString();
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos)
            return true;
    return false;
}

}  // namespace

// The camera is a module beside the executable; the test program's folder
// has none.
TEST(CameraModule, AModuleThatIsMissingOrDoesNotLoadFailsTheStart)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath("mohe-camera.so");
    QFile bad(garbage);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a library");
    bad.close();
    ASSERT_FALSE(QFile::exists(CameraModulePath()));
    for (const QString& path : {CameraModulePath(), dir.filePath("missing.so"), garbage}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(CameraDeviceFromModule(path), nullptr);
        auto source = MakeCameraSource(path);
        // Every start tries again, and fails again.
        EXPECT_NE(source->Start(), 0);
        EXPECT_NE(source->Start(), 0);
        source->Stop();
    }
}

// At the table, a missing module is a missing camera: the portrait stays and
// the message says so.
TEST(CameraModule, AMissingModuleIsReportedAtTheTable)
{
    QTemporaryDir dir;
    VideoRig rig(1.0f, {}, MakeCameraSource(dir.filePath("mohe-camera.so")));
    rig.video->OpenLocalVideo();
    EXPECT_FALSE(rig.table.g_bHasVideo);
    EXPECT_FALSE(rig.c.vcap1.isVisible());
    EXPECT_EQ(rig.refreshRequests, 0);
    EXPECT_EQ(rig.sysmsg(0), QStringList({QString::fromUtf8("您没有视频设备或您的视频源正在使用。")}));
}

TEST(CameraModule, AModuleIsLoadedAtTheFirstStartAndItsCameraGivesFrames)
{
    // A copy under a name of this test's own, so that nothing else has
    // mapped it.
    QTemporaryDir dir;
    const QString path = dir.filePath("camera-under-test.so");
    ASSERT_TRUE(QFile::copy(QStringLiteral(MOHE_FAKE_CAMERA_MODULE), path));

    auto source = MakeCameraSource(path);
    std::vector<QByteArray> frames;
    source->FrameCaptured = [&frames](const QByteArray& f) { frames.push_back(f); };
    EXPECT_FALSE(mapped(path));
    ASSERT_EQ(source->Start(), 0);
    EXPECT_TRUE(mapped(path));
    ASSERT_TRUE(QTest::qWaitFor([&frames] { return !frames.empty(); }, 5000));
    const QImage decoded = bmpframe::DecodeFrame(frames[0]);
    EXPECT_EQ(decoded.size(), QSize(bmpframe::kFrameWidth, bmpframe::kFrameHeight));
    EXPECT_EQ(decoded.pixel(10, 10), qRgb(255, 0, 0));
    source->Stop();
    // A second start uses the camera already made.
    EXPECT_EQ(source->Start(), 0);
}

#ifdef MOHE_CAMERA_MODULE
// The product's module loads with all its symbols resolved and makes a
// camera; whether the machine has one is not asked here.
TEST(CameraModule, TheBuiltModuleGivesACamera)
{
    EXPECT_NE(CameraDeviceFromModule(QStringLiteral(MOHE_CAMERA_MODULE)), nullptr);
}
#endif

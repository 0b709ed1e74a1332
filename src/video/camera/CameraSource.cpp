/*
 * Opens the system's default camera and passes its pictures to FrameCaptured as encoded frames, at
 * most one per kFrameIntervalMs.
 */
#include "video/camera/CameraSource.h"

#include "video/BmpFrame.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace {
// About the test pattern's rate; a camera gives more than the flow sends.
constexpr qint64 kFrameIntervalMs = 100;
}  // namespace

CameraSource::CameraSource() = default;

CameraSource::~CameraSource()
{
    Stop();
}

int CameraSource::Start()
{
    if (QMediaDevices::videoInputs().isEmpty())
        return -1;
    // The session, sink and camera are built on the first Start only, and later Starts restart the
    // same camera.
    if (!m_camera) {
        m_session = std::make_unique<QMediaCaptureSession>();
        m_sink = std::make_unique<QVideoSink>();
        m_camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
        m_session->setCamera(m_camera.get());
        m_session->setVideoSink(m_sink.get());
        QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, [this](const QVideoFrame& frame) {
            // The timer is invalid until the first frame, so that frame passes; at 30 frames a
            // second, about one in three is kept.
            if (m_sinceFrame.isValid() && m_sinceFrame.elapsed() < kFrameIntervalMs)
                return;
            m_sinceFrame.start();
            const QImage picture = frame.toImage();
            if (!picture.isNull() && FrameCaptured)
                FrameCaptured(bmpframe::EncodeFrame(picture));
        });
    }
    m_camera->start();
    // Only an error present right after start makes Start fail.
    return m_camera->error() == QCamera::NoError ? 0 : -1;
}

void CameraSource::Stop()
{
    if (m_camera)
        m_camera->stop();
}

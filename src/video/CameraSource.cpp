/*
 * Wraps a camera device as a capture source. Start waits in a nested event loop for the device to
 * settle. Each picture that comes at least 100 ms after the last one sent is encoded as a BMP
 * frame and passed to FrameCaptured.
 */
#include "video/CameraSource.h"

#include "video/BmpFrame.h"

#include <QEventLoop>
#include <QTimer>

CameraSource::CameraSource(std::unique_ptr<CameraDevice> device, int openWaitMs)
    : m_device(std::move(device))
    , m_openWaitMs(openWaitMs)
{
    m_device->PictureArrived = [this](const QImage& picture) { pictureArrived(picture); };
}

CameraSource::~CameraSource()
{
    // Both callbacks capture this, so they are cleared before the device is stopped.
    m_device->PictureArrived = nullptr;
    m_device->StateChanged = nullptr;
    m_device->stop();
}

int CameraSource::Start()
{
    if (!m_device->present())
        return -1;
    m_device->start();
    if (!m_device->active() && !m_device->failed() && m_openWaitMs > 0) {
        QEventLoop opening;
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &opening, &QEventLoop::quit);
        m_device->StateChanged = [this, &opening] {
            if (m_device->active() || m_device->failed())
                opening.quit();
        };
        giveUp.start(m_openWaitMs);
        opening.exec();
        // The callback refers to the local loop, which ends with this block.
        m_device->StateChanged = nullptr;
    }
    if (m_device->active() && !m_device->failed()) {
        // Invalidated so that the first picture after a start is sent at once.
        m_sinceFrame.invalidate();
        return 0;
    }
    m_device->stop();
    return -1;
}

void CameraSource::Stop()
{
    m_device->stop();
}

void CameraSource::pictureArrived(const QImage& picture)
{
    if (picture.isNull() || !FrameCaptured)
        return;
    // With a picture every 33 ms, those at 0, 132 and 264 ms pass and the ones between are
    // dropped.
    if (m_sinceFrame.isValid() && m_sinceFrame.elapsed() < kFrameIntervalMs)
        return;
    m_sinceFrame.start();
    FrameCaptured(bmpframe::EncodeFrame(picture));
}

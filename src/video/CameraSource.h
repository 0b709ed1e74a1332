#pragma once

#include "common/CameraDevice.h"
#include "video/CaptureSource.h"

#include <QElapsedTimer>

#include <memory>

// A camera as the capture source: its pictures made into frames at about
// ten a second. Start waits until the camera runs or fails, so a camera that
// is missing, busy or reports an error gives a non-zero result.
class CameraSource final : public CaptureSource {
public:
    // A camera takes a moment to open (a USB camera up to about two
    // seconds); one that has neither started nor failed by then counts as
    // unusable for this hand.
    static constexpr int kOpenWaitMs = 3000;
    // About the test pattern's rate; a camera gives more than the flow sends.
    static constexpr qint64 kFrameIntervalMs = 100;

    explicit CameraSource(std::unique_ptr<CameraDevice> device, int openWaitMs = kOpenWaitMs);
    ~CameraSource() override;
    int Start() override;
    void Stop() override;

private:
    void pictureArrived(const QImage& picture);

    std::unique_ptr<CameraDevice> m_device;
    int m_openWaitMs;
    QElapsedTimer m_sinceFrame;
};

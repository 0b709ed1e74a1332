#pragma once

#include "common/CameraDevice.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// The system's default camera through Qt Multimedia. A camera that another
// program holds reports an error once started, or never becomes active.
class QtCameraDevice final : public CameraDevice {
public:
    QtCameraDevice();
    ~QtCameraDevice() override;
    bool present() const override;
    void start() override;
    void stop() override;
    bool active() const override;
    bool failed() const override;

private:
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
    bool m_failed = false;
};

#pragma once

#include "video/CaptureSource.h"

#include <QElapsedTimer>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// The default camera through Qt Multimedia, its pictures made into frames at
// about ten a second. Start fails when the system has no camera; a camera
// that turns out busy once started simply gives no frames.
class CameraSource final : public CaptureSource {
public:
    CameraSource();
    ~CameraSource() override;
    int Start() override;
    void Stop() override;

private:
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
    QElapsedTimer m_sinceFrame;
};

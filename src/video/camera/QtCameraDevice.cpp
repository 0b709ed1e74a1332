/*
 * Wraps the default camera for the CameraDevice interface. start builds the session, sink and
 * camera once and reuses them afterwards. Each picture goes unencoded to PictureArrived, and
 * changes of activity or errors are reported through StateChanged, after which callers read
 * active() and failed().
 */
#include "video/camera/QtCameraDevice.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

QtCameraDevice::QtCameraDevice() = default;

QtCameraDevice::~QtCameraDevice()
{
    if (m_camera) {
        // Disconnecting first keeps the stop from calling StateChanged while the device is being
        // destroyed.
        QObject::disconnect(m_camera.get(), nullptr, nullptr, nullptr);
        m_camera->stop();
    }
}

bool QtCameraDevice::present() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void QtCameraDevice::start()
{
    if (!m_camera) {
        m_session = std::make_unique<QMediaCaptureSession>();
        m_sink = std::make_unique<QVideoSink>();
        m_camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
        m_session->setCamera(m_camera.get());
        m_session->setVideoSink(m_sink.get());
        QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, [this](const QVideoFrame& frame) {
            if (PictureArrived)
                PictureArrived(frame.toImage());
        });
        QObject::connect(m_camera.get(), &QCamera::activeChanged, [this](bool) {
            if (StateChanged)
                StateChanged();
        });
        QObject::connect(m_camera.get(), &QCamera::errorOccurred, [this](QCamera::Error error, const QString&) {
            if (error == QCamera::NoError)
                return;
            m_failed = true;
            if (StateChanged)
                StateChanged();
        });
    }
    // Cleared on each start so an earlier error does not outlive a retry; failed() still reads the
    // camera's current error too.
    m_failed = false;
    m_camera->start();
}

void QtCameraDevice::stop()
{
    if (m_camera)
        m_camera->stop();
}

bool QtCameraDevice::active() const
{
    return m_camera && m_camera->isActive();
}

bool QtCameraDevice::failed() const
{
    return m_failed || (m_camera && m_camera->error() != QCamera::NoError);
}

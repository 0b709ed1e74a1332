#pragma once

#include <QImage>

#include <functional>

// A camera as CameraSource drives it: Qt Multimedia's default camera in the
// product (camera/QtCameraDevice), a scripted one in tests. Its reports come
// on the user-interface thread, from within start() or later.
class CameraDevice {
public:
    virtual ~CameraDevice() = default;
    // The system has a camera at all.
    virtual bool present() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    // Pictures are coming.
    virtual bool active() const = 0;
    // The device could not be opened, is busy, or reported an error since
    // the last start().
    virtual bool failed() const = 0;

    // active() or failed() changed.
    std::function<void()> StateChanged;
    std::function<void(const QImage& picture)> PictureArrived;
};

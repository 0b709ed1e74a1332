// A camera module for the loader's tests, built as the real one is: a camera
// that is there, runs as soon as it is started and then sends one picture,
// all red, from the event loop.
#include "common/CameraDevice.h"

#include <QObject>
#include <QTimer>

namespace {

class FakeCamera final : public CameraDevice {
public:
    bool present() const override { return true; }
    void start() override
    {
        m_active = true;
        if (StateChanged)
            StateChanged();
        QTimer::singleShot(0, &m_timers, [this] {
            QImage picture(320, 240, QImage::Format_RGB32);
            picture.fill(qRgb(255, 0, 0));
            if (m_active && PictureArrived)
                PictureArrived(picture);
        });
    }
    void stop() override { m_active = false; }
    bool active() const override { return m_active; }
    bool failed() const override { return false; }

private:
    QObject m_timers;
    bool m_active = false;
};

}  // namespace

extern "C" Q_DECL_EXPORT CameraDevice* mohe_create_camera_device()
{
    return new FakeCamera();
}

/*
 * Puts the camera module behind a CameraDevice that loads it late. ModuleCamera keeps only the
 * module path until present() or start() needs the device. It then makes the device through
 * CameraDeviceFromModule and passes the device's two reports on to its own callbacks. Until a load
 * succeeds, the camera reads as absent, inactive and failed. A load that fails is tried again on
 * the next call that needs the device.
 */
#include "common/CameraModule.h"

#include "platform/ModuleEntry.h"

#include <QCoreApplication>

namespace {

constexpr const char* kModuleFile = "mohe-camera.so";
constexpr const char* kModuleEntry = "mohe_create_camera_device";

using CreateFn = CameraDevice* (*)();

// The module's camera, loaded when the camera source first asks whether
// there is a camera (the start of a camera). Until then, and whenever the
// module cannot be loaded, there is no camera.
class ModuleCamera final : public CameraDevice {
public:
    explicit ModuleCamera(QString modulePath) : m_modulePath(std::move(modulePath)) {}
    ~ModuleCamera() override
    {
        if (m_device) {
            // The relays capture this, so they are cleared before the wrapper's callbacks and
            // members go away.
            m_device->StateChanged = nullptr;
            m_device->PictureArrived = nullptr;
        }
    }
    bool present() const override { return load() && m_device->present(); }
    void start() override
    {
        if (load())
            m_device->start();
    }
    void stop() override
    {
        if (m_device)
            m_device->stop();
    }
    bool active() const override { return m_device && m_device->active(); }
    // With no device loaded, failed() is true, so a start that could not load reads as a failed
    // camera.
    bool failed() const override { return !m_device || m_device->failed(); }

private:
    bool load() const
    {
        if (m_device)
            return true;
        m_device = CameraDeviceFromModule(m_modulePath);
        if (!m_device)
            return false;
        m_device->StateChanged = [this] {
            if (StateChanged)
                StateChanged();
        };
        m_device->PictureArrived = [this](const QImage& picture) {
            if (PictureArrived)
                PictureArrived(picture);
        };
        return true;
    }

    QString m_modulePath;
    // mutable so that the const present() can load the module.
    mutable std::unique_ptr<CameraDevice> m_device;
};

}  // namespace

QString CameraModulePath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kModuleFile);
}

std::unique_ptr<CameraDevice> ModuleCameraDevice(const QString& modulePath)
{
    return std::make_unique<ModuleCamera>(modulePath);
}

std::unique_ptr<CameraDevice> CameraDeviceFromModule(const QString& modulePath)
{
    auto create = reinterpret_cast<CreateFn>(LoadModuleEntry(modulePath, kModuleEntry, "camera"));
    if (create == nullptr)
        return nullptr;
    return std::unique_ptr<CameraDevice>(create());
}

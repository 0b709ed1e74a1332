/*
 * Picks the frame source from the environment: a value such as 1 selects the test pattern, while
 * an unset, empty or 0 value selects the module camera.
 */
#include "video/CaptureChoice.h"

#include "video/CameraSource.h"
#include "video/TestPatternSource.h"

#include <QtGlobal>

std::unique_ptr<CaptureSource> MakeCaptureSource()
{
    const QByteArray choice = qgetenv(kTestPatternVariable);
    if (!choice.isEmpty() && choice != "0")
        return std::make_unique<TestPatternSource>();
    return MakeCameraSource(CameraModulePath());
}

std::unique_ptr<CaptureSource> MakeCameraSource(const QString& modulePath)
{
    return std::make_unique<CameraSource>(ModuleCameraDevice(modulePath));
}

#include "video/CaptureChoice.h"

#include "video/TestPatternSource.h"

#ifdef MOHE_HAS_CAMERA
#include "video/CameraSource.h"
#include "video/camera/QtCameraDevice.h"
#endif

#include <QtGlobal>

std::unique_ptr<CaptureSource> MakeCaptureSource()
{
    const QByteArray choice = qgetenv(kTestPatternVariable);
    if (!choice.isEmpty() && choice != "0")
        return std::make_unique<TestPatternSource>();
#ifdef MOHE_HAS_CAMERA
    return std::make_unique<CameraSource>(std::make_unique<QtCameraDevice>());
#else
    return std::make_unique<NoCameraSource>();
#endif
}

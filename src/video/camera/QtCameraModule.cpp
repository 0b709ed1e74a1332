// The camera module: the only part of the client that links Qt Multimedia
// (and with it the sound servers' and codecs' libraries). The client loads it
// from its program folder the first time the own camera is opened
// (src/common/CameraModule.cpp), so a run without video chat never maps or
// relocates any of it.
#include "video/camera/QtCameraDevice.h"

#include <QtGlobal>

// The module's one entry: the system's default camera, not yet started,
// owned by the caller.
extern "C" Q_DECL_EXPORT CameraDevice* mohe_create_camera_device()
{
    return new QtCameraDevice();
}

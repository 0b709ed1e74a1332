#pragma once

#include "common/CameraDevice.h"

#include <QString>

#include <memory>

// The camera module (src/video/camera) beside the executable.
QString CameraModulePath();

// The camera of the module at modulePath. Nothing is loaded until the camera
// is first started; a module that is missing or does not load makes every
// start fail as a missing camera does, and is tried again at the next start.
std::unique_ptr<CameraDevice> ModuleCameraDevice(const QString& modulePath);

// Loads the module at modulePath (once; it stays loaded) and makes a camera
// of it; null when the module is missing, does not load or has no entry.
std::unique_ptr<CameraDevice> CameraDeviceFromModule(const QString& modulePath);

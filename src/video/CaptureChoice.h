#pragma once

#include "common/CameraModule.h"
#include "video/CaptureSource.h"

#include <QString>

#include <memory>

// The test pattern when kTestPatternVariable is set, else the camera of the
// camera module in the program folder.
std::unique_ptr<CaptureSource> MakeCaptureSource();

// A camera source over the camera of the module at modulePath
// (ModuleCameraDevice).
std::unique_ptr<CaptureSource> MakeCameraSource(const QString& modulePath);

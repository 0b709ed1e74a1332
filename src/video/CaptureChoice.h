#pragma once

#include "video/CaptureSource.h"

#include <memory>

// The test pattern when kTestPatternVariable is set, else the camera where
// the build has one, else a source that always reports no device.
std::unique_ptr<CaptureSource> MakeCaptureSource();

// No camera: Start always fails.
class NoCameraSource final : public CaptureSource {
public:
    int Start() override { return -1; }
    void Stop() override {}
};

#pragma once

#include <QByteArray>

#include <functional>

// Where the own frames come from: a camera or the test pattern. Start gives
// 0 when frames will come, anything else when there is no device or it is
// busy. Frames are whole BMP images (BmpFrame.h).
class CaptureSource {
public:
    virtual ~CaptureSource() = default;
    virtual int Start() = 0;
    virtual void Stop() = 0;

    std::function<void(const QByteArray& frame)> FrameCaptured;
};

// The environment variable that picks the test pattern in place of a camera
// (any non-empty value other than "0").
constexpr const char* kTestPatternVariable = "MOHE_VIDEO_TEST_PATTERN";

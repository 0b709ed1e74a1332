#pragma once

#include "video/CaptureSource.h"

#include <QImage>
#include <QTimer>

// Moving colour bars with a frame counter, about ten frames a second: the
// capture source of tests, CI and the demo.
class TestPatternSource final : public CaptureSource {
public:
    // About the rate of a small webcam; the rate rule of the frame flow
    // thins it further per channel.
    static constexpr int kIntervalMs = 100;

    TestPatternSource();
    int Start() override;
    void Stop() override;
    bool running() const { return m_timer.isActive(); }

    // The picture of frame `counter`: bars shifted by the counter, the
    // counter's digits in the middle.
    static QImage Picture(int counter);
    // Emits the next frame at once (the timer's step).
    void Tick();

private:
    QTimer m_timer;
    int m_counter = 0;
};

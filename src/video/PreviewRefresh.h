#pragma once

// What the video asks of the session's main tick: once the camera opens, the
// preview is switched again a few ticks later, when the camera delivers. The
// server session implements it.
class PreviewRefresh {
public:
    virtual ~PreviewRefresh() = default;
    virtual void RequestCameraRefresh() = 0;
};

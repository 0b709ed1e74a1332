#pragma once

#include "common/Services.h"
#include "support/RecordingProgramExit.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/VirtualClock.h"

#include <QTemporaryDir>

#include <vector>

// Records posts and answers "the window exists" for the titles listed in `windows`.
class RecordingHallPoster final : public HallPoster {
public:
    struct Post {
        QString title;
        std::vector<HallMessage> messages;
    };
    bool windowExists(const QString& title) override;
    bool post(const QString& title, const std::vector<HallMessage>& messages) override;

    std::vector<QString> windows;
    std::vector<Post> posts;
    int lookups = 0;
};

// Fakes for every seam, a virtual clock, a seeded random source and a fresh
// temporary program folder.
struct TestServices {
    TestServices();

    VirtualClock clock;
    ScriptedMessageBoxes boxes;
    RandomSource random {12345u};
    RecordingHallPoster hall;
    RecordingProgramExit exit;
    QTemporaryDir programDir;
    Services services;
};

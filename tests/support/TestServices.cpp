/*
 * Hall poster fake that counts every window lookup, including the one post makes, and records
 * posts only to listed titles.
 */
#include "support/TestServices.h"

#include <algorithm>

bool RecordingHallPoster::windowExists(const QString& title)
{
    ++lookups;
    return std::find(windows.begin(), windows.end(), title) != windows.end();
}

bool RecordingHallPoster::post(const QString& title, const std::vector<HallMessage>& messages)
{
    if (!windowExists(title))
        return false;
    posts.push_back({title, messages});
    return true;
}

// services is declared last, so every fake and the temporary folder it refers to are built first.
TestServices::TestServices()
    : services {clock, boxes, random, hall, exit, programDir.path()}
{
}

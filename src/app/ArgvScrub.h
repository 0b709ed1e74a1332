#pragma once

#include <QByteArray>

#include <utility>
#include <vector>

// The hall hands its command line over as the program's arguments; the line is
// those arguments joined by one space.
QByteArray JoinArguments(int argc, char** argv);

// Overwrites, in the argument memory itself, the bytes of the joined line that
// fall in the given ranges, so that ps and /proc/<pid>/cmdline no longer show
// them. Each byte becomes 'x', which keeps the arguments' count and lengths.
void ScrubArguments(int argc, char** argv, const std::vector<std::pair<int, int>>& joinedRanges);

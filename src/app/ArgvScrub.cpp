/*
 * Joins argv[1..] with single spaces and maps ranges of that joined line back onto each argument,
 * advancing the offset by the argument's length plus one for the joining space.
 */
#include "app/ArgvScrub.h"

#include <algorithm>
#include <cstring>

QByteArray JoinArguments(int argc, char** argv)
{
    QByteArray line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

void ScrubArguments(int argc, char** argv, const std::vector<std::pair<int, int>>& joinedRanges)
{
    int offset = 0;  // where argv[i] starts inside the joined line
    for (int i = 1; i < argc; ++i) {
        const int length = static_cast<int>(std::strlen(argv[i]));
        for (const auto& [begin, end] : joinedRanges) {
            // Example: the range [3,7) over arguments "ab" and "cdef" gives from 3, to 2 for "ab",
            // so nothing is written, and 0 to 4 for "cdef" at offset 3, so all of it becomes x.
            const int from = std::max(begin, offset) - offset;
            const int to = std::min(end, offset + length) - offset;
            for (int b = from; b < to; ++b)
                argv[i][b] = 'x';
        }
        offset += length + 1;
    }
}

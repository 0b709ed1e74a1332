#pragma once

#include "common/Frame.h"

#include <QByteArray>

// One row of a decoder's table of cases: a frame built byte by byte and what
// it decodes to.
template <typename T>
struct DecodeCase {
    const char* name;
    Frame frame;
    T expected;
};

inline QByteArray repeated(char c, int n)
{
    return QByteArray(n, c);
}

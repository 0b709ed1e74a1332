/*
 * _exit skips stdio flushing, destructors and exit handlers, so every stream is flushed first.
 */
#include "platform/ProgramExit.h"

#include <cstdio>
#include <unistd.h>

void RealProgramExit::endNow(int code)
{
    std::fflush(nullptr);
    ::_exit(code);
}

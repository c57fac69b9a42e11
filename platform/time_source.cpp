/*
 * One monotonic clock for the whole program, started on its first call.
 */
#include "platform/time_source.h"

TimeSource &programTime()
{
    static MonotonicTime source;
    return source;
}

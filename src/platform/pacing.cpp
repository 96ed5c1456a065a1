// Frame pacing.
#include "platform/pacing.h"

#include "platform/clock.h"

uint32_t frameWait(FramePacing& pacing, uint32_t period) {
    const uint32_t now = gameTicks();
    // Times are compared by their difference, so the clock's wrap after 49.7 days is seamless.
    // A wait longer than the period that set the deadline only comes from a pause so long that
    // the difference itself wrapped: that deadline is long gone too.
    const uint32_t left = pacing.deadline - now;
    if (left != 0 && left <= pacing.deadlinePeriod) return left;
    pacing.deadline = now + period;
    pacing.deadlinePeriod = period;
    return 0;
}

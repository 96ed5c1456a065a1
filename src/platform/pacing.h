// Frame pacing: the deadline the frame loop and the fades share.
#pragma once

#include <cstdint>

// The pacing deadline (milliseconds) and the period that set it.
struct FramePacing {
    uint32_t deadline = 0;
    uint32_t deadlinePeriod = 0;  // no wait is ever longer
};

// How long to sleep for a frame of the given period. Every other call finds its deadline passed,
// sets a new one and does not sleep, so two frames take one period plus one frame's work.
uint32_t frameWait(FramePacing& pacing, uint32_t period);

// Memory that cannot be had, anywhere in the game: one line and exit status 1, never an uncaught
// exception.
#pragma once

#include <new>

// Writes "saucer-range: out of memory" and ends the process with status 1.
[[noreturn]] void failAllocation();

// A herd that cannot be allocated ends the game through the exit path (the handheld's launcher
// takes over), with the same line and, where no launcher does, the same status.
[[noreturn]] void failHerdAllocation();

// Runs a stretch of the game (start-up, a loop pass); an allocation that fails in it ends the game
// through failAllocation().
template <typename Stretch>
void endingOnAllocationFailure(Stretch&& stretch) {
    try {
        stretch();
    } catch (const std::bad_alloc&) {
        failAllocation();
    }
}

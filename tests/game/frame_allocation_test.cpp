// A frame of play allocates nothing: every table the frame loop uses is made before it starts.
// And wherever in start-up an allocation fails, the game ends with one line, never with an
// uncaught exception.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/harness.h"
#include "support/new_game.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
// While counting, the allocation with this number (from 1) fails; 0 fails none.
std::atomic<long> gFailing{0};
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting && ++gAllocations == gFailing) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting && ++gAllocations == gFailing) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
// Every allocation comes from the replacements above, which take it from malloc; GCC, seeing only
// that these are the delete operators, would warn of a mismatch in an unoptimised build.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

TEST(FrameAllocation, WaveFramesAllocateNothing) {
    Harness h(onFixtureData());
    ASSERT_TRUE(startNewHerd(h));
    // Input for the whole run is scripted before counting starts.
    const uint32_t t = h.now();
    for (uint32_t i = 0; i < 400; i += 10) {
        h.press(i % 20 == 0 ? Pad::Right : Pad::Up, t + i * 30);
        h.tap(Pad::A, t + i * 30 + 5, 10);
        h.release(i % 20 == 0 ? Pad::Right : Pad::Up, t + i * 30 + 200);
    }
    ASSERT_TRUE(h.runPasses(20));
    gCounting = true;
    const bool ran = h.runPasses(300);
    gCounting = false;
    ASSERT_TRUE(ran);
    EXPECT_EQ(h.world().gameState, GameState::Play) << "the frames counted were play frames";
    EXPECT_EQ(gAllocations.load(), 0);
}

// Start-up on the fixture data with the allocation of the given number failing (0: none). Returns
// how many allocations start-up made.
long startUpFailing(Harness& h, long failing) {
    // The brand and the title picture each wait half a second before they take a press.
    h.tap(Pad::Start, h.now() + 700);
    h.tap(Pad::Start, h.now() + 2400);
    gAllocations = 0;
    gFailing = failing;
    gCounting = true;
    h.startUp();
    gCounting = false;
    gFailing = 0;
    return gAllocations;
}

TEST(AllocationFailure, WhereverStartUpRunsOutOfMemoryTheGameEndsWithOneLine) {
    long total = 0;
    {
        Harness h(onFixtureData());
        total = startUpFailing(h, 0);
        ASSERT_FALSE(h.ended()) << h.errors();
    }
    ASSERT_GT(total, 100);
    // Twenty-five places spread over start-up: the data files, the pictures and their prepared
    // forms, the herd. A loader may do without what it could not have; otherwise the game ends.
    int ends = 0;
    for (long failing = 1; failing <= total; failing += total / 25) {
        SCOPED_TRACE("allocation " + std::to_string(failing) + " of " + std::to_string(total));
        Harness h(onFixtureData());
        startUpFailing(h, failing);
        if (!h.ended()) continue;
        ++ends;
        // The herd's allocation ends the game through the exit path, where the handheld's
        // launcher takes over (the desktop's program then ends with status 1).
        EXPECT_TRUE(h.exitStatus() != 0 || h.reachedLauncher());
        EXPECT_FALSE(h.errors().empty());
        EXPECT_TRUE(h.errors().ends_with("\n"));
    }
    EXPECT_GT(ends, 0) << "some allocations are ones the game cannot do without";
}

}  // namespace

// A frame of play allocates nothing: every table the frame loop uses is made before it starts.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/harness.h"
#include "support/new_game.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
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

}  // namespace

// The grazing-cow and saucers-left counts.
#include <gtest/gtest.h>

#include "rules/counts.h"

namespace {

TEST(CountCows, OnlyGrazingCowsCount) {
    World w;
    EXPECT_EQ(countCows(w), 0);  // no herd yet
    w.herdSize = 3;
    w.herd.reset(new Cow[4]());
    w.herd[0].state = CowState::Grazing;
    w.herd[1].state = CowState::InBeam;
    w.herd[2].state = CowState::Grazing;
    w.herd[3].state = CowState::Grazing;  // the spare record is never visited
    EXPECT_EQ(countCows(w), 2);
    w.herd[2].state = CowState::InBeam;
    w.herd[0].state = CowState::RunOver;
    EXPECT_EQ(countCows(w), 0);
}

TEST(CountSaucers, DownedSaucersInAllTenSlotsCount) {
    World w;
    w.guy.level = 2;
    for (int i : {0, 3, 7, 9})
        w.saucers[static_cast<size_t>(i)].state = SaucerState::Down;
    w.saucers[10].state = SaucerState::Down;  // the eleventh slot is not in play
    EXPECT_EQ(countSaucers(w), 0);
    w.saucers[3].state = SaucerState::Hit;
    EXPECT_EQ(countSaucers(w), 1);
    w.guy.level = 1;
    EXPECT_EQ(countSaucers(w), -1);
}

}  // namespace

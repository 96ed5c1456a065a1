// The two counts the frame loop ends waves and games on.
#include "rules/counts.h"

#include "rules/geometry.h"

int16_t countCows(const World& w) {
    int16_t n = 0;
    for (const Cow& c : w.cows()) {
        if (c.state == CowState::Grazing) ++n;
    }
    return n;
}

int16_t countSaucers(const World& w) {
    int down = 0;
    for (const Saucer& s : w.activeSaucers()) {
        if (s.state == SaucerState::Down) ++down;
    }
    return wrap16(2 * w.guy.level - down);
}

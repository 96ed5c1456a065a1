// Fuzz target: a `topten` file of any bytes as the loader reads it, then a finished game's score
// put into the table as the name entry does, then the table's rows drawn as the game draws them.
// The checks catch a table left out of order or a name running past its slot.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "files/topten_table.h"
#include "front/topten_screens.h"
#include "fuzz_game.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

void requireWellFormed(const TopTen& table) {
    for (std::size_t i = 0; i < TopTenSlots; ++i) {
        require(nameOf(table[i]).size() < ScoreNameBytes);
        if (i > 0) require(table[i - 1].score >= table[i].score);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TopTen table;
    (void)topTenFromBytes(std::span<const uint8_t>(data, size), table);
    requireWellFormed(table);

    // The candidate's name and score come from the input's last bytes where there are enough.
    ScoreEntry candidate = startingCandidate();
    uint32_t score = 4;
    if (size >= 20) {
        std::memcpy(candidate.name.data(), data + size - 20, ScoreNameBytes);
        std::memcpy(&score, data + size - 4, sizeof score);
    }
    if (qualifies(table, score)) {
        placeInTopTen(table, candidate, score);
        requireWellFormed(table);
        require(std::any_of(table.begin(), table.end(),
                            [&](const ScoreEntry& e) { return e.score == score; }));
    }
    Game& game = fuzzGame();
    game.scores.topTen = table;
    drawTopTenRows(game.pictures, game.scores.topTen);
    return 0;
}

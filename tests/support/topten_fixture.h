// Puts a table in a game and in its `topten` file, as a game that loaded that file holds it: an
// entry is made into the table the file holds at that moment.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "files/atomic_file.h"
#include "files/topten_table.h"
#include "shell/game.h"

inline void setTable(Game& g, const TopTen& table) {
    const TopTenImage image = encodeTopTen(table);
    ASSERT_EQ(replaceFileAtomically(TopTenFilePath, image), std::nullopt);
    g.scores.topTen = table;
}

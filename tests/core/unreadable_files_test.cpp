// The top-ten table and the saved herd when their files cannot be used: no permission, read but
// no write permission, write but no read permission, a directory or a FIFO in their place, a
// read-only working directory. Loading and writing go on as the game expects, a file that cannot
// be read is never written, and a good file is never damaged or replaced; a writable file in a
// read-only directory is rewritten in place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/topten_table.h"
#include "live_game.h"
#include "ordinary_user.h"
#include "rules/savegame.h"
#include "scratch_dir.h"

namespace {

enum class Trouble {
    NoPermission,
    ReadOnly,
    WriteOnly,
    DirectoryInPlace,
    FifoInPlace,
    ReadOnlyDirectory
};

struct TroubleCase {
    Trouble trouble;
    const char* name;
    bool readable;  // the game can read the file
    bool writable;  // the game can write the file (in place, if need be)
};

const TroubleCase kTroubles[] = {
    {Trouble::NoPermission, "no permission", false, false},
    {Trouble::ReadOnly, "read permission only", true, false},
    {Trouble::WriteOnly, "write permission only", false, true},
    {Trouble::DirectoryInPlace, "a directory in its place", false, false},
    {Trouble::FifoInPlace, "a FIFO in its place", false, false},
    {Trouble::ReadOnlyDirectory, "a read-only working directory", true, true},
};

mode_t modeFor(Trouble t) {
    switch (t) {
        case Trouble::NoPermission:
            return 0000;
        case Trouble::ReadOnly:
            return 0444;
        case Trouble::WriteOnly:
            return 0222;
        default:
            return 0666;
    }
}

// Lays out `file` with `good` as its content, troubled as asked.
void lay(const ScratchDir& dir, const char* file, const std::vector<uint8_t>& good, Trouble t) {
    if (t == Trouble::DirectoryInPlace) {
        ASSERT_EQ(mkdir(file, 0777), 0);
    } else if (t == Trouble::FifoInPlace) {
        ASSERT_EQ(mkfifo(file, 0666), 0);
    } else {
        writeBytes(file, good);
        ASSERT_EQ(chmod(file, modeFor(t)), 0);
    }
    ASSERT_EQ(chmod(dir.path().c_str(), t == Trouble::ReadOnlyDirectory ? 0555 : 0777), 0);
}

// The file is as it was laid: the good bytes, or still a directory or a FIFO.
void expectUntouched(const char* file, const std::vector<uint8_t>& good, Trouble t) {
    if (t == Trouble::DirectoryInPlace) {
        EXPECT_TRUE(std::filesystem::is_directory(file));
    } else if (t == Trouble::FifoInPlace) {
        EXPECT_TRUE(std::filesystem::is_fifo(file));
    } else {
        chmod(file, 0600);
        EXPECT_EQ(readBytes(file), good);
    }
}

std::vector<uint8_t> imageOf(const TopTen& t) {
    const TopTenImage bytes = encodeTopTen(t);
    return {bytes.begin(), bytes.end()};
}

TopTen goodTable() {
    TopTen t;
    setTopTenDefaults(t);
    for (size_t i = 1; i < TopTenSlots; ++i) {
        t[i] = startingCandidate();
        t[i].name[0] = static_cast<char>('A' + i);
        t[i].score = static_cast<uint32_t>(1000 - i);
    }
    return t;
}

TEST(UnreadableFiles, TheTopTenGoesOnInMemoryAndAFileThatCannotBeReadIsNeverWritten) {
    for (const TroubleCase& c : kTroubles) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::vector<uint8_t> good = imageOf(goodTable());
        lay(dir, TopTenFilePath, good, c.trouble);
        TopTen expected = goodTable();
        placeInTopTen(expected, startingCandidate(), 5000);
        asOrdinaryUser([&] {
            TopTen table;
            const TopTenLines loadLines = loadTopTen(table);
            // Only a file that is read gives a table; one that is not leaves the table empty,
            // and one line says why.
            if (imageOf(table) != (c.readable ? good : imageOf(TopTen{}))) return false;
            if (loadLines.empty() != c.readable) return false;
            if (!c.readable &&
                !loadLines[0].starts_with("Cannot keep the top ten: topten: cannot read: "))
                return false;
            // An insertion goes into the table in memory even when the file will not take it.
            const bool written = insertTopTen(table, startingCandidate(), 5000).lines.empty();
            const size_t slot = c.readable ? 1 : 0;
            return written == (c.readable && c.writable) && table[slot].score == 5000u;
        });
        if (c.readable && c.writable) {
            EXPECT_EQ(readBytes(TopTenFilePath), imageOf(expected)) << "written in place";
            EXPECT_EQ(permissionsOf(TopTenFilePath), modeFor(c.trouble));
        } else {
            expectUntouched(TopTenFilePath, good, c.trouble);
        }
        EXPECT_EQ(dir.names(), std::vector<std::string>{TopTenFilePath});
    }
}

// No table and none can be made (a directory the player may not write to): the table stays
// empty, with no default row, and an entry goes into it in memory.
TEST(UnreadableFiles, NoTopTenInADirectoryThatCannotBeWrittenLeavesTheTableEmpty) {
    ScratchDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    asOrdinaryUser([] {
        TopTen table;
        setTopTenDefaults(table);
        const TopTenLines lines = loadTopTen(table);
        if (imageOf(table) != imageOf(TopTen{})) return false;
        if (lines !=
            TopTenLines{"Cannot keep the top ten: topten: cannot create: Permission denied"})
            return false;
        const TopTenInsertion insertion = insertTopTen(table, startingCandidate(), 5000);
        return insertion.entered && insertion.failed && table[0].score == 5000u &&
               table[1].score == 0u;
    });
    EXPECT_TRUE(dir.names().empty());
}

TEST(UnreadableFiles, TheSavedHerdLoadsAnyReadableFileAndNothingElse) {
    TestWorld saved;
    playGameToLevel(saved, 4, 3);
    const std::vector<uint8_t> good = encodeSaveGame(saved.w);
    for (const TroubleCase& c : kTroubles) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        lay(dir, SaveGamePath, good, c.trouble);
        TestWorld t;
        playGameToLevel(t, 9, 2);
        asOrdinaryUser([&] {
            t.w.beamReach = 40;
            const std::vector<uint8_t> before = encodeSaveGame(t.w);
            const auto line = loadGame(t.w);
            // A good file that can be read loads; otherwise only BeamReach changes, and a line
            // says why.
            if (encodeSaveGame(t.w) != (c.readable ? good : before) || t.w.beamReach != 88)
                return false;
            if (line.has_value() == c.readable) return false;
            if (line && !line->starts_with("savegame: cannot read: ")) return false;
            ++t.w.clock;
            return saveGame(t.w).has_value() != c.writable;
        });
        if (c.writable) {
            // What the child saved: the loaded world or its own, one frame on.
            std::vector<uint8_t> expected = c.readable ? good : encodeSaveGame(t.w);
            const uint32_t clock = expected[0] | expected[1] << 8 | expected[2] << 16 |
                                   static_cast<uint32_t>(expected[3]) << 24;
            for (size_t b = 0; b < 4; ++b)
                expected[b] = static_cast<uint8_t>((clock + 1) >> (8 * b));
            EXPECT_EQ(readBytes(SaveGamePath), expected) << "written in place";
        } else {
            expectUntouched(SaveGamePath, good, c.trouble);
        }
        EXPECT_EQ(dir.names(), std::vector<std::string>{SaveGamePath});
    }
}

}  // namespace

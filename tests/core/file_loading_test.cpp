// Reading the record files from the game's directory, and the ways that fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_reader.h"
#include "files/range_file.h"
#include "files/sound_manifest.h"
#include "files/sprite_file.h"

namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh, empty game directory, as the launcher would start the game there.
class GameDirectory : public ::testing::Test {
  protected:
    // The loaders open paths relative to the current directory, so the fixture moves the whole
    // process there. mkdtemp rewrites the X's of its argument in place, hence the mutable string,
    // and the old directory is noted before the move.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "saucer-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(dir_);
        fs::create_directories("bmp");
        fs::create_directories("wav");
    }
    // Leaving comes before deleting: a process still inside a removed directory would make the
    // next SetUp throw when it asks for the current path.
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before a loader opens the file.
    static void write(const char* path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

  private:
    fs::path dir_;
    fs::path previous_;
};

// ASSERT_TRUE returns from this helper alone, which keeps an empty optional from being
// dereferenced; the calling test goes on with its next check.
void expectFault(const std::optional<FileFault>& fault, int status, const char* message) {
    ASSERT_TRUE(fault) << message;
    EXPECT_EQ(fault->status, status);
    EXPECT_EQ(fault->message, message);
}

TEST_F(GameDirectory, MissingFilesCannotBeRead) {
    Range range;
    SpriteCatalogue catalogue;
    SoundManifest manifest;
    expectFault(loadRange(range), 255, "fatal error reading bmp/range.elf");
    expectFault(loadSprites(catalogue), 255, "fatal error reading bmp/sprite.elf");
    expectFault(loadSoundManifest(manifest), 255, "error reading wav/racket.elf");
    EXPECT_EQ(readWholeFile("bmp/range.elf").outcome, ReadOutcome::CannotOpen);
}

TEST_F(GameDirectory, ADirectoryInAFilesPlaceIsRejectedAsNoRegularFile) {
    // A directory opens for reading but holds no text to read.
    fs::create_directory("bmp/range.elf");
    fs::create_directory("bmp/sprite.elf");
    fs::create_directory("wav/racket.elf");
    Range range;
    SpriteCatalogue catalogue;
    SoundManifest manifest;
    expectFault(loadRange(range), 255, "bmp/range.elf: not a regular file");
    expectFault(loadSprites(catalogue), 255, "bmp/sprite.elf: not a regular file");
    expectFault(loadSoundManifest(manifest), 255, "wav/racket.elf: not a regular file");
}

TEST_F(GameDirectory, AFifoInAFilesPlaceIsRejectedWithoutWaitingForAWriter) {
    ASSERT_EQ(mkfifo("bmp/range.elf", 0666), 0);
    // A blocking open would wait for ever; the alarm ends the test's process instead.
    alarm(10);
    Range range;
    expectFault(loadRange(range), 255, "bmp/range.elf: not a regular file");
    // Cancels the pending alarm, which would otherwise kill the process during a later test.
    alarm(0);
}

TEST_F(GameDirectory, LoadsEachFileFromTheGameDirectory) {
    write("bmp/range.elf", "#:200,2,150,90,10,32,0,5\nr:1,3,4\nr:0,5,6\n");
    write("bmp/sprite.elf", "#:0\ns:1,2,3,4,5,0,7\nq:9,8,7,6\n");
    write("wav/racket.elf", "#:2\nw:grab\nw:moo\n");
    Range range;
    SpriteCatalogue catalogue;
    SoundManifest manifest;
    ASSERT_FALSE(loadRange(range));
    ASSERT_FALSE(loadSprites(catalogue));
    ASSERT_FALSE(loadSoundManifest(manifest));
    // lastX is the segment count times the width, less one: 2 x 32 - 1 = 63.
    EXPECT_EQ(range.header.lastX, 63);
    EXPECT_EQ(range.segments[1].y, 120);
    EXPECT_EQ(catalogue.frame(0, 0).w, 7);
    ASSERT_EQ(manifest.sounds.size(), 2u);
    EXPECT_EQ(manifest.sounds[1].name, "moo");
}

TEST_F(GameDirectory, AnInvalidFileOnDiskNamesItsLine) {
    write("bmp/range.elf", "#:200,2,150,90,10,32,0,5\n\nr:1,3\n");
    Range range;
    expectFault(loadRange(range), 255, "bmp/range.elf:3: segment record has 2 values, needs 3");
    EXPECT_TRUE(range.segments.empty());
}

TEST_F(GameDirectory, ReadsTheWholeFileZeroBytesIncluded) {
    // The explicit length counts 4 + 1 + 4 bytes; without it the string would end at the zero
    // byte.
    const std::string bytes("r:1\n\0tail", 9);
    write("whole", bytes);
    write("empty", "");
    const FileText whole = readWholeFile("whole");
    EXPECT_EQ(whole.outcome, ReadOutcome::Read);
    EXPECT_EQ(whole.text, bytes);
    const FileText empty = readWholeFile("empty");
    EXPECT_EQ(empty.outcome, ReadOutcome::Read);
    EXPECT_TRUE(empty.text.empty());
}

TEST_F(GameDirectory, AnOpenThatTakesStandardInputCountsAsUnopened) {
    write("bmp/range.elf", "#:200,2,150,90,10,32,0,5\n");
    // With standard input closed, the next open gets descriptor 0.
    const int saved = dup(0);
    close(0);
    const FileText file = readWholeFile("bmp/range.elf");
    const int reopened = open("/dev/null", O_RDONLY);  // takes 0 again if the reader let it go
    // Standard input is put back before the checks. dup2 closes whatever holds descriptor 0, such
    // as the /dev/null one, in the same call.
    if (saved >= 0) {
        dup2(saved, 0);
        close(saved);
    }
    EXPECT_EQ(file.outcome, ReadOutcome::CannotOpen);
    // Getting 0 shows that the reader closed the descriptor it had refused.
    EXPECT_EQ(reopened, 0);
    // A result above 0 is an extra descriptor to close; 0 itself must stay open, since it has been
    // handed back to standard input.
    if (reopened > 0) close(reopened);
}

}  // namespace

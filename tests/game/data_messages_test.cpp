// What the real program says about a damaged picture or sound: what is wrong, once, in the
// game's own line, with nothing of a library's own ahead of it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/damaged_data.h"
#include "support/real_program.h"

namespace fs = std::filesystem;

namespace {

const std::string kKept = std::string(SAUCER_GOLDEN_DIR) + "/menus-saves-loads";

std::string gameFile(const std::string& file) {
    return fileText(std::string(SAUCER_GAME_DIR) + "/" + file).value_or("");
}

// The game's brand picture with a chunk put in after its header (the first 33 bytes).
std::string brandWith(const std::string& chunk) {
    const std::string png = gameFile("bmp/brand.png");
    return png.substr(0, 33) + chunk + png.substr(33);
}

// The game's brand picture with the last byte of its pixel chunk's CRC flipped. Its header
// takes 33 bytes; the pixel chunk (IDAT) follows, its length first.
std::string brandWithBadPixelCrc() {
    std::string png = gameFile("bmp/brand.png");
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length = length << 8 | static_cast<uint8_t>(png[static_cast<size_t>(33 + i)]);
    png[33 + 8 + length + 3] ^= 1;
    return png;
}

// The game's first sound with its sample rate (bytes 24 to 27) set to `rate`.
std::string grabAt(uint32_t rate) {
    std::string wav = gameFile("wav/grab.wav");
    for (int i = 0; i < 4; ++i)
        wav[static_cast<size_t>(24 + i)] = static_cast<char>(rate >> (8 * i) & 0xFF);
    return wav;
}

struct Case {
    const char* what;
    const char* file;
    std::function<std::string()> bytes;
    int status;        // 255: refused at start-up; 0: the short kept run plays through
    const char* line;  // the whole line about the file, or "" for none
};

const Case kCases[] = {
    // The brand picture's pixel chunk with a wrong CRC: "libpng error: IDAT: CRC error" came
    // ahead of "Error loading bmp/brand.png: Error reading the PNG file."
    {"a picture whose pixels fail their CRC", "bmp/brand.png", brandWithBadPixelCrc, 255,
     "Error loading bmp/brand.png: IDAT: CRC error\n"},
    // A picture of 0 x 5 pixels was "more than the game can use".
    {"a picture of no pixels", "bmp/brand.png", [] { return pngHeaderOf(0, 5); }, 255,
     "Error loading bmp/brand.png: 0 x 5 pixels, an empty picture\n"},
    // A comment chunk with a bad CRC: libpng's warning was printed though the picture is used.
    {"a picture libpng warns about", "bmp/brand.png",
     [] { return brandWith(pngChunk("tEXt", std::string("Comment\0hi", 10), false)); }, 0, ""},
    // A sample rate of 1 Hz: "error load wav/grab.wav: Out of memory".
    {"a sound of 1 Hz", "wav/grab.wav", [] { return grabAt(1); }, 0,
     "error load wav/grab.wav: sample rate 1 Hz makes 1854 MB of sound at 22050 Hz, more than "
     "the game can use\n"},
};

TEST(DataMessages, EachFaultIsSaidOnceInTheGamesOwnLine) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ErrorLog log;
        ProgramStart start;
        start.args = {"--verify", kKept + ".replay", kKept + ".digests"};
        start.streams = {-2, -2, log.fd()};
        start.linkEachFile = true;
        const std::string bytes = c.bytes();
        start.prepare = [&](const std::string& dir) {
            fs::remove(fs::path(dir) / c.file);
            std::ofstream(fs::path(dir) / c.file, std::ios::binary) << bytes;
        };
        RealProgram program(start);
        ASSERT_TRUE(program.started());
        const auto status = program.wait(60000);
        ASSERT_TRUE(status && WIFEXITED(*status)) << log.text();
        EXPECT_EQ(WEXITSTATUS(*status), c.status) << log.text();
        const std::string& errors = log.text();
        EXPECT_EQ(errors.find("libpng"), std::string::npos) << errors;
        const std::string line = c.line;
        if (line.empty()) {
            EXPECT_EQ(errors.find(c.file), std::string::npos) << errors;
            continue;
        }
        const size_t at = errors.find(line);
        ASSERT_NE(at, std::string::npos) << errors;
        EXPECT_EQ(errors.find(c.file, at + line.size()), std::string::npos) << "once:\n" << errors;
        EXPECT_EQ(errors.find(c.file), at + line.find(c.file)) << "once:\n" << errors;
    }
}

}  // namespace

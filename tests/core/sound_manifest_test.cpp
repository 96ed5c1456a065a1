// Reading the list of sounds from the text of the sound manifest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/sound_manifest.h"

namespace {

// Joins each name to its line number, as in "grab@4", so that one comparison checks order, text
// and line together.
std::vector<std::string> namesOf(const SoundManifest& m) {
    std::vector<std::string> names;
    for (const SoundName& s : m.sounds)
        names.push_back(s.name + "@" + std::to_string(s.line));
    return names;
}

TEST(ParseSoundManifest, ListsTheNamesInOrderWithTheirLines) {
    SoundManifest m;
    const auto fault = parseSoundManifest(
        "sounds of the game\n#:18 sounds\n\nw:grab\r\nr:1,2,3\ns:4\nw:ding,dong the bell\n"
        "  w:-thud-\n",
        m);
    ASSERT_FALSE(fault) << fault->message;
    EXPECT_EQ(m.soundCount, 18);
    EXPECT_EQ(namesOf(m), (std::vector<std::string>{"grab@4", "ding,dong@7", "-thud-@8"}));
}

TEST(ParseSoundManifest, TakesTheLongestNameAndTheSmallestAndLargestCounts) {
    SoundManifest m;
    const std::string longest(246, 'a');
    ASSERT_FALSE(parseSoundManifest("#:1\nw:" + longest + "\n", m));
    ASSERT_EQ(m.sounds.size(), 1u);
    EXPECT_EQ(m.sounds[0].name, longest);

    // The same manifest is parsed into again, so the name from the previous text has to be gone
    // afterwards.
    ASSERT_FALSE(parseSoundManifest("#:0\n", m));
    EXPECT_EQ(m.soundCount, 0);
    EXPECT_TRUE(m.sounds.empty());

    ASSERT_FALSE(parseSoundManifest("#:32767\n", m));
    EXPECT_EQ(m.soundCount, 32767);
}

TEST(ParseSoundManifest, TheCountIsReadUpToItsFirstCharacterThatIsNotADigit) {
    // A leading plus sign is accepted, and a header without leading digits gives 0 and no fault.
    const struct {
        const char* header;
        int32_t count;
    } cases[] = {{"#:18,", 18}, {"#:18x", 18}, {"#:+3,5", 3}, {"#:x12", 0}, {"#:", 0}};
    for (const auto& c : cases) {
        SoundManifest m;
        const auto fault = parseSoundManifest(std::string(c.header) + "\n", m);
        ASSERT_FALSE(fault) << c.header << ": " << fault->message;
        EXPECT_EQ(m.soundCount, c.count) << c.header;
    }
}

}  // namespace

// What --help says after the options: the keys in play, in the menus and on the name entry, as
// the manual page's controls do, for a player at a terminal who has no other page at hand.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/entry.h"

namespace {

std::vector<std::string> helpLines() {
    char name[] = "saucer-range";
    char help[] = "--help";
    char* argv[] = {name, help, nullptr};
    testing::internal::CaptureStdout();
    EXPECT_EQ(runProgram(2, argv), 0);
    std::istringstream text(testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// The index of the first line that starts with `start`, or the number of lines.
size_t lineStarting(const std::vector<std::string>& lines, const std::string& start) {
    size_t i = 0;
    while (i < lines.size() && lines[i].rfind(start, 0) != 0)
        ++i;
    return i;
}

TEST(HelpText, NamesTheKeysOfEachScreenAfterTheOptions) {
    const std::vector<std::string> lines = helpLines();
    const size_t play = lineStarting(lines, "Keys in play:");
    const size_t menus = lineStarting(lines, "Keys in menus:");
    const size_t anywhere = lineStarting(lines, "Anywhere:");
    ASSERT_LT(play, menus);
    ASSERT_LT(menus, anywhere);
    ASSERT_LT(anywhere, lines.size());
    for (size_t i = play; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].rfind("  -", 0), 0u) << "an option after the keys: " << lines[i];
    }

    // Each key with what it does, in its own screen's lines.
    const struct {
        size_t from, to;
        const char* key;
        const char* does;
    } cases[] = {
        {play, menus, "arrow keys", "drive"},
        {play, menus, "Space", "throw a fork"},
        {play, menus, "Left Shift", "boost"},
        {play, menus, "B ", "scatter"},
        {play, menus, "Y, L or R", "turn the truck about"},
        {play, menus, "Escape or P", "pause to the main menu"},
        {menus, anywhere, "Up and Down", "move the highlight"},
        {menus, anywhere, "Return or Space", "choose"},
        {menus, anywhere, "Escape or Backspace", "go back"},
        {anywhere, lines.size(), "+ and -", "louder"},
        {anywhere, lines.size(), "Alt+Enter or F11", "fullscreen"},
        {anywhere, lines.size(), "name entry", "Return confirms"},
    };
    for (const auto& c : cases) {
        bool found = false;
        for (size_t i = c.from; i < c.to; ++i)
            found = found || (lines[i].find(c.key) != std::string::npos &&
                              lines[i].find(c.does) != std::string::npos);
        EXPECT_TRUE(found) << c.key << " / " << c.does;
    }
}

}  // namespace

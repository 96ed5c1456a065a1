// The desktop options of the program's entry.
#include <gtest/gtest.h>

#include "shell/entry.h"

namespace {

TEST(Entry, HelpAndVersionExitZero) {
    char name[] = "saucer-range";
    char help[] = "--help";
    char version[] = "--version";
    char* helpArgs[] = {name, help};
    char* versionArgs[] = {name, version};
    EXPECT_EQ(runProgram(2, helpArgs), 0);
    EXPECT_EQ(runProgram(2, versionArgs), 0);
}

TEST(Entry, UnknownOptionIsAnError) {
    char name[] = "saucer-range";
    char bad[] = "--frobnicate";
    char* args[] = {name, bad};
    EXPECT_EQ(runProgram(2, args), 2);
}

}  // namespace

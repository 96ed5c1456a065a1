// Entry point: the game takes no arguments of its own beyond --help and --version.
#include "platform/standard_streams.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
    if (!secureStandardStreams()) return 1;
    return runProgram(argc, argv);
}

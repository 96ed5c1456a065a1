// Entry point: the game takes no arguments of its own beyond --help and --version.
#include "shell/entry.h"

int main(int argc, char** argv) {
    return runProgram(argc, argv);
}

// The program's entry: the few desktop options, then start-up and the frame loop.
#pragma once

int runProgram(int argc, char** argv);

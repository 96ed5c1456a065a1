// The process's standard descriptors, made safe before the game opens any file of its own.
#pragma once

// Opens any of descriptors 0, 1 and 2 that is closed on /dev/null, so that no file the game opens
// later (a recording, a data file) takes its number and receives the diagnostic lines; and
// ignores SIGPIPE and SIGXFSZ, so that a standard error whose reader has gone, or a write past
// the file size limit, fails instead of ending the game. False when a closed descriptor cannot
// be filled.
bool secureStandardStreams();

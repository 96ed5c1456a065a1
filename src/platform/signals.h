// SIGTERM and SIGINT: the handler only records the signal; the game acts on it at its next
// poll or sleep, where it is safe to print and release everything.
#pragma once

// Installs the recording handler for SIGTERM, then SIGINT; ignores SIGXFSZ.
void installSignalHandlers();

// The signal recorded and not yet acted on, or 0.
int pendingSignal();

// Forgets a recorded signal (tests).
void clearPendingSignal();

// Records a signal as the handler does (tests, and the handler itself).
void recordSignal(int sig);

// What the game does about a signal: set by the shell (the two lines, then the exit path).
void setSignalAction(void (*action)(int sig));

// Runs the signal action if a signal is pending. Called by every poll and every sleep.
void actOnPendingSignal();

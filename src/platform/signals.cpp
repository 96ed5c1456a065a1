// Signal handling that defers all work to the game's own thread.
#include "platform/signals.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t gPending = 0;
void (*gAction)(int) = nullptr;

extern "C" void onSignal(int sig) {
    gPending = sig;
}
}  // namespace

void installSignalHandlers() {
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    // A file size limit (ulimit -f) must fail the write that crosses it (EFBIG, said in one
    // line), not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
}

int pendingSignal() {
    return gPending;
}

void clearPendingSignal() {
    gPending = 0;
}

void recordSignal(int sig) {
    gPending = sig;
}

void setSignalAction(void (*action)(int sig)) {
    gAction = action;
}

void actOnPendingSignal() {
    const int sig = gPending;
    if (sig == 0 || gAction == nullptr) return;
    gPending = 0;
    gAction(sig);
}

// The end of the process: exit, or exec of the handheld's launcher.
#include "platform/process.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace {
ProcessHooks gHooks;
constexpr const char* kLauncherDir = "/usr/gp2x";
constexpr const char* kLauncherPath = "/usr/gp2x/gp2xmenu";
}  // namespace

void endProcess(int status) {
    if (gHooks.end) gHooks.end(status);
    std::exit(status);
}

void startLauncher(int statusIfMissing) {
    if (gHooks.launch) gHooks.launch();
    // The launcher runs from its own directory; if that is missing, exec fails just the same.
    if (chdir(kLauncherDir) != 0) {
    }
    // The launcher gets SIGPIPE and SIGXFSZ as a fresh process has them: an ignored signal
    // survives exec.
    std::signal(SIGPIPE, SIG_DFL);
    std::signal(SIGXFSZ, SIG_DFL);
    execl(kLauncherPath, kLauncherPath, static_cast<char*>(nullptr));
    endProcess(statusIfMissing);
}

ProcessHooks setProcessHooks(ProcessHooks hooks) {
    const ProcessHooks old = gHooks;
    gHooks = hooks;
    return old;
}

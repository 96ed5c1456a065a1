// Two process ids for tests of files named after the process that made them: one of a process
// that is gone, and one of a process that runs until the object goes.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

class GoneAndRunning {
  public:
    GoneAndRunning() {
        gone = fork();
        if (gone == 0) _exit(0);
        EXPECT_GT(gone, 0);
        EXPECT_EQ(waitpid(gone, nullptr, 0), gone);
        running = fork();
        if (running == 0) {
            pause();
            _exit(0);
        }
        EXPECT_GT(running, 0);
    }
    ~GoneAndRunning() {
        if (running <= 0) return;
        kill(running, SIGKILL);
        waitpid(running, nullptr, 0);
    }
    GoneAndRunning(const GoneAndRunning&) = delete;
    GoneAndRunning& operator=(const GoneAndRunning&) = delete;

    pid_t gone = -1;
    pid_t running = -1;
};

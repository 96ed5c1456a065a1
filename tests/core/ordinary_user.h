// Running a part of a test as an ordinary user, for the files root would read and write whatever
// their permissions.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs body as an ordinary user (nobody, when the test runs as root) and reports whether every
// check in it held. A body that waits (on a FIFO's open, say) is stopped after 5 s.
inline void asOrdinaryUser(const std::function<bool()>& body) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        alarm(5);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a check failed in the child";
}

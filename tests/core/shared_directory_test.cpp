// The game's own files behind symbolic links in a directory that other users may write to: only
// a link of the player's own or of the directory's owner is followed, as the kernel does in
// sticky, world-writable directories, so that a co-player cannot point the player's game at the
// player's private files. In a directory of the player's alone every link is followed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/regular_file.h"
#include "scratch_dir.h"

namespace {

TEST(OpenOwnFile, FollowsALinkOnlyWhereNoOtherUserCouldHavePutIt) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give links and directories to other users";
    // The player is root here; two other users.
    constexpr uid_t kOwner = 1234;
    constexpr uid_t kThird = 5678;
    struct Case {
        const char* name;
        mode_t dirMode;
        uid_t dirOwner;
        uid_t linkOwner;
        bool throughOwnLink;  // reached through a link in the player's own directory
        bool followed;
    };
    for (const Case c : {
             Case{"the player's own directory", 0700, 0, kThird, false, true},
             Case{"a group's directory, the player's link", 02775, 0, 0, false, true},
             Case{"a group's directory, its owner's link", 02775, kOwner, kOwner, false, true},
             Case{"a group's directory, another user's link", 02775, 0, kThird, false, false},
             Case{"a sticky world-writable directory", 01777, 0, kThird, false, false},
             Case{"another user's directory, a third's link", 0755, kOwner, kThird, false, false},
             Case{"a planted link behind the player's own", 02775, 0, kThird, true, false},
         }) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        writeBytes("private", {'P'});
        ASSERT_EQ(mkdir("shared", 0700), 0);
        ASSERT_EQ(chown("shared", c.dirOwner, 0), 0);
        ASSERT_EQ(chmod("shared", c.dirMode), 0);
        ASSERT_EQ(symlink("../private", "shared/topten"), 0);
        ASSERT_EQ(lchown("shared/topten", c.linkOwner, 0), 0);
        if (c.throughOwnLink) {
            ASSERT_EQ(symlink("shared/topten", "topten"), 0);
        }

        std::string target;
        const int fd = openOwnFile(c.throughOwnLink ? "topten" : "shared/topten", O_RDONLY, target);
        const int error = errno;
        if (fd >= 0) close(fd);
        if (c.followed) {
            EXPECT_GE(fd, 0);
            EXPECT_EQ(target, "shared/../private");
        } else {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(whyNot(error),
                      "a symbolic link another user made in a shared directory, not followed");
        }
    }
}

}  // namespace

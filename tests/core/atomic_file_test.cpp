// Replacing a file whole: the new bytes appear complete or not at all, the old file survives
// every failure byte for byte, and no temporary is left behind.
#include "files/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <numeric>

#include "process_pair.h"
#include "scratch_dir.h"

namespace {

const std::vector<uint8_t> kOld(300, 0xAB);

std::vector<uint8_t> counting(size_t n) {
    std::vector<uint8_t> bytes(n);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

// Puts a write hook in place for the life of the object.
class HookScope {
  public:
    explicit HookScope(WriteHook hook) { setAtomicWriteHook(std::move(hook)); }
    ~HookScope() { setAtomicWriteHook(nullptr); }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;
};

TEST(ReplaceFileAtomically, ReplacesALongerFileWholeWithTheProcessUmaskApplied) {
    ScratchDir dir;
    const UmaskScope mask(0027);
    writeBytes("table", kOld);
    const std::vector<uint8_t> fresh = counting(200);

    EXPECT_EQ(replaceFileAtomically("table", fresh), std::nullopt);
    EXPECT_EQ(readBytes("table"), fresh);  // no tail of the longer old file
    EXPECT_EQ(permissionsOf("table"), 0640u);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"table"});
}

// The game asks for 0660, and the umask takes its share as for any program's new file.
TEST(ReplaceFileAtomically, CreatesAMissingFileWithMode0660LessTheUmask) {
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{0000, 0660}, {0002, 0660}, {0022, 0640}, {0027, 0640}, {0077, 0600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        ScratchDir dir;
        const UmaskScope mask(c.umask);
        EXPECT_EQ(replaceFileAtomically("fresh", counting(5)), std::nullopt);
        EXPECT_EQ(readBytes("fresh"), counting(5));
        EXPECT_EQ(permissionsOf("fresh"), c.mode);
        EXPECT_EQ(overwriteFileStart("start", counting(5)), std::nullopt);
        EXPECT_EQ(permissionsOf("start"), c.mode);
    }
}

// The new bytes go over the start; what the old file holds past them stays, through the
// temporary (crash-safe) and where the file is written in place alike, and a shorter old file is
// simply overwritten.
TEST(OverwriteFileStart, KeepsWhatTheOldFileHoldsPastTheNewBytes) {
    struct Case {
        const char* name;
        size_t oldSize;
        mode_t mode;       // the old file's
        bool readOnlyDir;  // no temporary can be made: in place
    };
    for (const Case c : {Case{"longer", 300, 0640, false}, Case{"shorter", 120, 0640, false},
                         Case{"as long", 200, 0640, false}, Case{"in place", 300, 0666, true},
                         Case{"write-only", 300, 0222, false}}) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        writeBytes("table", std::vector<uint8_t>(c.oldSize, 0xAB));
        // The player's own file, written as the player: as root, the child is nobody.
        if (geteuid() == 0) {
            ASSERT_EQ(chown("table", 65534, 65534), 0);
        }
        ASSERT_EQ(chmod("table", c.mode), 0);
        ASSERT_EQ(chmod(dir.path().c_str(), c.readOnlyDir ? 0555 : 0777), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
            _exit(overwriteFileStart("table", counting(200)).has_value() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        chmod(dir.path().c_str(), 0777);
        chmod("table", 0600);
        std::vector<uint8_t> expected(std::max<size_t>(c.oldSize, 200), 0xAB);
        const std::vector<uint8_t> fresh = counting(200);
        std::copy(fresh.begin(), fresh.end(), expected.begin());
        EXPECT_EQ(readBytes("table"), expected);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"table"});
    }
}

TEST(OverwriteFileStart, AFullDiskWhileTheTailIsCopiedLeavesTheOldFile) {
    ScratchDir dir;
    writeBytes("table", kOld);
    size_t written = 0;
    const HookScope hook([&](int fd, const void* data, size_t count) -> ssize_t {
        if (written >= 250) {
            errno = ENOSPC;
            return -1;
        }
        const size_t take = std::min(count, 250 - written);
        written += take;
        return write(fd, data, take);
    });
    EXPECT_EQ(overwriteFileStart("table", counting(200)),
              "table: cannot write: No space left on device, not even over the old bytes");
    EXPECT_EQ(readBytes("table"), kOld);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"table"});
}

// A file with a second name (a hard link) is written where it is, so that both names keep
// naming the one file with the new bytes; its tail stays when asked for.
TEST(ReplaceFileAtomically, AFileWithMoreThanOneNameIsRewrittenInPlace) {
    for (const bool keepTail : {false, true}) {
        SCOPED_TRACE(keepTail ? "the start only" : "the whole file");
        ScratchDir dir;
        writeBytes("table", kOld);
        ASSERT_EQ(link("table", "other-name"), 0);
        struct stat before {};
        ASSERT_EQ(stat("table", &before), 0);
        const auto error = keepTail ? overwriteFileStart("table", counting(200))
                                    : replaceFileAtomically("table", counting(200));
        EXPECT_EQ(error, std::nullopt);
        std::vector<uint8_t> expected = keepTail ? kOld : std::vector<uint8_t>(200);
        const std::vector<uint8_t> fresh = counting(200);
        std::copy(fresh.begin(), fresh.end(), expected.begin());
        EXPECT_EQ(readBytes("table"), expected);
        EXPECT_EQ(readBytes("other-name"), expected);
        struct stat after {};
        ASSERT_EQ(stat("table", &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_nlink, 2u);
    }
}

TEST(ReplaceFileAtomically, KeepsTheFilesModeOwnerAndGroup) {
    ScratchDir dir;
    const UmaskScope mask(0022);
    writeBytes("table", kOld);
    // A table shared by a group of players: group-writable, owned by one of them.
    ASSERT_EQ(chmod("table", 0664), 0);
    const uid_t owner = geteuid() == 0 ? 1234 : geteuid();
    const gid_t group = geteuid() == 0 ? 4321 : getegid();
    ASSERT_EQ(chown("table", owner, group), 0);

    EXPECT_EQ(replaceFileAtomically("table", counting(200)), std::nullopt);
    EXPECT_EQ(readBytes("table"), counting(200));
    struct stat info {};
    ASSERT_EQ(stat("table", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"table"});
}

TEST(ReplaceFileAtomically, WritesThroughALinkToItsTarget) {
    struct Case {
        const char* name;
        bool absolute;     // the link names its target by an absolute path
        bool targetThere;  // else the link dangles: the target is made
    };
    for (const Case c : {Case{"relative", false, true}, Case{"absolute", true, true},
                         Case{"chained", false, true}, Case{"dangling", false, false}}) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const UmaskScope mask(0022);
        ASSERT_EQ(mkdir("shared", 0777), 0);
        if (c.targetThere) {
            writeBytes("shared/table", kOld);
            ASSERT_EQ(chmod("shared/table", 0664), 0);
        }
        const std::string target =
            c.absolute ? (dir.path() / "shared/table").string() : std::string("shared/table");
        if (std::string(c.name) == "chained") {
            // A link to a link in the other directory, named relative to that directory.
            ASSERT_EQ(symlink("table", "shared/alias"), 0);
            ASSERT_EQ(symlink("shared/alias", "table"), 0);
        } else {
            ASSERT_EQ(symlink(target.c_str(), "table"), 0);
        }

        EXPECT_EQ(replaceFileAtomically("table", counting(200)), std::nullopt);
        struct stat link {};
        ASSERT_EQ(lstat("table", &link), 0);
        EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link stays a link";
        EXPECT_EQ(readBytes("shared/table"), counting(200));
        // A new target: 0660 less the umask.
        EXPECT_EQ(permissionsOf("shared/table"), c.targetThere ? 0664u : 0640u);
        // No temporary beside the link or beside the target.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
            names.push_back(entry.path().lexically_normal().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected{"shared", "shared/table", "table"};
        if (std::string(c.name) == "chained") expected.insert(expected.begin() + 1, "shared/alias");
        EXPECT_EQ(names, expected);
    }
}

TEST(ReplaceFileAtomically, AReadOnlyDirectoryHasAWritableFileRewrittenInPlace) {
    for (const bool fileThere : {true, false}) {
        SCOPED_TRACE(fileThere ? "a writable file" : "no file");
        ScratchDir dir;
        if (fileThere) {
            writeBytes("table", kOld);
            ASSERT_EQ(chmod("table", 0666),
                      0);  // the file itself may be written; its directory not
        }
        ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);

        // Root writes into any directory, so the attempt runs in a child that gives up root first.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
            const auto error = replaceFileAtomically("table", counting(200));
            const bool named =
                error && error->starts_with("table: cannot create a temporary file: ");
            _exit((fileThere ? !error.has_value() : named) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "not written in place, or no line naming the file";
        if (fileThere) {
            EXPECT_EQ(readBytes("table"), counting(200));
            EXPECT_EQ(permissionsOf("table"), 0666u);
            EXPECT_EQ(dir.names(), std::vector<std::string>{"table"});
        } else {
            EXPECT_TRUE(dir.names().empty());
        }
    }
}

TEST(ReplaceFileAtomically, AFileTheOwnerOrGroupOfWhichCannotBeKeptIsRewrittenInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another player";
    ScratchDir dir;
    // Another player's table, writable by all, in a directory all may write to: a replacement
    // would belong to this user, so the file is written where it is.
    writeBytes("table", kOld);
    ASSERT_EQ(chmod("table", 0666), 0);
    ASSERT_EQ(chown("table", 1234, 4321), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        _exit(replaceFileAtomically("table", counting(200)).has_value() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat info {};
    ASSERT_EQ(stat("table", &info), 0);
    EXPECT_EQ(readBytes("table"), counting(200));
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 4321u);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"table"});
}

TEST(RemoveLeftoverTemporaries, RemovesOnlyThoseOfProcessesThatAreGone) {
    ScratchDir dir;
    ASSERT_EQ(mkdir("shared", 0777), 0);
    ASSERT_EQ(symlink("shared/table", "table"), 0);
    // A process that is gone, and one that still runs (and may be writing).
    const GoneAndRunning copies;
    const pid_t gone = copies.gone;
    const pid_t running = copies.running;
    const std::string dead = std::to_string(gone);
    const std::string live = std::to_string(running);
    for (const std::string& name :
         std::vector<std::string>{"shared/table", "shared/table.new." + dead + ".0",
                                  "shared/table.new." + live + ".7", "shared/table.new.notapid",
                                  "shared/other.new." + dead + ".0", "table.new." + dead + ".1"})
        writeBytes(name, kOld);
    // A link in a gone process's temporary's place is not the game's, and stays.
    ASSERT_EQ(
        symlink(("other.new." + dead + ".0").c_str(), ("shared/table.new." + dead + ".9").c_str()),
        0);

    EXPECT_EQ(removeLeftoverTemporaries("table"),
              "shared/table.new." + dead +
                  ".9 is a symbolic link, not a file of the game's own: it is left alone");

    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator("shared"))
        kept.push_back(entry.path().filename().string());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"other.new." + dead + ".0", "table",
                                              "table.new." + dead + ".9",
                                              "table.new." + live + ".7", "table.new.notapid"}));
    EXPECT_EQ(readBytes("shared/other.new." + dead + ".0"), kOld);
}

// Whether `fd` was opened under the name of a temporary.
bool isTemporary(int fd) {
    char name[4096];
    const ssize_t n =
        readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), name, sizeof name - 1);
    return n > 0 &&
           std::string_view(name, static_cast<size_t>(n)).find(".new.") != std::string_view::npos;
}

// With no room for a temporary (a full disk, a used-up quota) the new bytes go over the old ones,
// which take no more room, so the table or the herd is still written; only where that cannot be
// (no old file, or one shorter than the new bytes) does the write fail, with the old file as it
// was.
TEST(OverwriteFileStart, NoRoomForATemporaryWritesOverTheOldBytes) {
    struct Case {
        const char* name;
        int error;       // what the temporary's writes fail with
        size_t oldSize;  // 0: no old file
        bool written;
    };
    for (const Case c : {Case{"as long", ENOSPC, 200, true}, Case{"quota", EDQUOT, 200, true},
                         Case{"longer", ENOSPC, 300, true}, Case{"shorter", ENOSPC, 120, false},
                         Case{"none", ENOSPC, 0, false}}) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::vector<uint8_t> old(c.oldSize, 0xAB);
        if (c.oldSize > 0) writeBytes("table", old);
        struct stat before {};
        stat("table", &before);
        const HookScope hook([&](int fd, const void* data, size_t count) -> ssize_t {
            if (!isTemporary(fd)) return write(fd, data, count);
            errno = c.error;
            return -1;
        });

        const auto error = overwriteFileStart("table", counting(200));
        std::vector<uint8_t> expected = old;
        if (c.written) {
            const std::vector<uint8_t> fresh = counting(200);
            std::copy(fresh.begin(), fresh.end(), expected.begin());
            EXPECT_EQ(error, std::nullopt);
            struct stat after {};
            ASSERT_EQ(stat("table", &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
        } else {
            EXPECT_EQ(error, "table: cannot write: " + std::string(std::strerror(c.error)));
        }
        EXPECT_EQ(readBytes("table"), expected);
        EXPECT_EQ(dir.names().size(), c.oldSize > 0 ? 1u : 0u) << "no temporary is left";
    }
}

// A file with an access ACL or other extended attributes is written where it is: a new file in
// its place would have none of them.
TEST(OverwriteFileStart, AFileWithExtendedAttributesIsWrittenInPlace) {
    ScratchDir dir;
    writeBytes("table", kOld);
    if (setxattr("table", "user.note", "kept", 4, 0) != 0)
        GTEST_SKIP() << "the scratch directory's file system keeps no extended attributes";
    struct stat before {};
    ASSERT_EQ(stat("table", &before), 0);

    EXPECT_EQ(overwriteFileStart("table", counting(200)), std::nullopt);
    std::vector<uint8_t> expected = kOld;
    const std::vector<uint8_t> fresh = counting(200);
    std::copy(fresh.begin(), fresh.end(), expected.begin());
    EXPECT_EQ(readBytes("table"), expected);
    struct stat after {};
    ASSERT_EQ(stat("table", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    char note[8] = {};
    EXPECT_EQ(getxattr("table", "user.note", note, sizeof note), 4);
    EXPECT_STREQ(note, "kept");
}

TEST(ReplaceFileAtomically, GetsEveryByteThroughShortAndInterruptedWrites) {
    ScratchDir dir;
    // Every other call is interrupted, and the others take at most 3 bytes.
    int calls = 0;
    const HookScope hook([&](int fd, const void* data, size_t count) -> ssize_t {
        if (++calls % 2 == 1) {
            errno = EINTR;
            return -1;
        }
        return write(fd, data, std::min<size_t>(count, 3));
    });
    const std::vector<uint8_t> fresh = counting(200);
    EXPECT_EQ(replaceFileAtomically("table", fresh), std::nullopt);
    EXPECT_EQ(readBytes("table"), fresh);
    EXPECT_GT(calls, 100);
}

TEST(ReplaceFileAtomically, AFullDiskLeavesTheOldFileAsItWas) {
    struct Case {
        size_t room;        // bytes the disk takes before it is full
        bool silentlyFull;  // the full disk shows as a write of 0 bytes rather than ENOSPC
    };
    for (const Case c : {Case{0, false}, Case{120, false}, Case{199, false}, Case{64, true}}) {
        SCOPED_TRACE(c.room);
        ScratchDir dir;
        writeBytes("table", kOld);
        size_t written = 0;
        const HookScope hook([&](int fd, const void* data, size_t count) -> ssize_t {
            const size_t take = std::min(count, c.room - written);
            if (take == 0) {
                if (c.silentlyFull) return 0;
                errno = ENOSPC;
                return -1;
            }
            written += take;
            return write(fd, data, take);
        });

        // Nor over the old bytes, where this disk has no room either.
        const auto error = replaceFileAtomically("table", counting(200));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error,
                  "table: cannot write: No space left on device, not even over the old bytes");
        EXPECT_EQ(readBytes("table"), kOld);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"table"});
    }
}

}  // namespace

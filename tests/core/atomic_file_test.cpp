// Replacing a file whole: the new bytes appear complete or not at all, the old file survives
// every failure byte for byte, and no temporary is left behind.
#include "files/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <numeric>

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

TEST(ReplaceFileAtomically, CreatesAMissingFileWithMode0660) {
    ScratchDir dir;
    const UmaskScope mask(0);
    EXPECT_EQ(replaceFileAtomically("fresh", counting(5)), std::nullopt);
    EXPECT_EQ(readBytes("fresh"), counting(5));
    EXPECT_EQ(permissionsOf("fresh"), 0660u);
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

        const auto error = replaceFileAtomically("table", counting(200));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, "table: cannot write: No space left on device");
        EXPECT_EQ(readBytes("table"), kOld);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"table"});
    }
}

TEST(ReplaceFileAtomically, AReadOnlyDirectoryLeavesTheOldFileAsItWas) {
    ScratchDir dir;
    writeBytes("table", kOld);
    ASSERT_EQ(chmod("table", 0666), 0);  // the file itself may be written; its directory not
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);

    // Root writes into any directory, so the attempt runs in a child that gives up root first.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        const auto error = replaceFileAtomically("table", counting(200));
        const bool named = error && error->starts_with("table: cannot create a temporary file: ");
        _exit(named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with a line naming the file";
    EXPECT_EQ(readBytes("table"), kOld);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"table"});
}

}  // namespace

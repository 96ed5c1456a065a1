// One open, one size, one read: the whole file or nothing.
#include "files/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <stdexcept>

namespace {

// Closes the descriptor on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

bool isRegular(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// The size of a regular file, or -1.
off_t sizeOf(int fd) {
    const off_t end = lseek(fd, 0, SEEK_END);
    if (end < 0 || lseek(fd, 0, SEEK_SET) != 0) return -1;
    return end;
}

}  // namespace

FileText readWholeFile(const char* path) {
    // O_NONBLOCK: a FIFO in a file's place opens at once (and is then refused as no regular
    // file) instead of waiting for a writer; on a regular file it changes nothing.
    const Descriptor fd(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // Descriptor 0 or 1 means standard input or output was closed: the game will not read
    // its data from there.
    if (fd.get() < 0 || fd.get() == 0 || fd.get() == 1) return {ReadOutcome::CannotOpen, {}};

    // A directory or a device has no size worth trusting, and a FIFO no end to wait for.
    if (!isRegular(fd.get())) return {ReadOutcome::NotRegular, {}};
    const off_t size = sizeOf(fd.get());
    if (size < 0) return {ReadOutcome::NotReadWhole, {}};
    FileText result{ReadOutcome::Read, {}};
    try {
        result.text.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return {ReadOutcome::NotReadWhole, {}};
    } catch (const std::length_error&) {
        return {ReadOutcome::NotReadWhole, {}};
    }
    const ssize_t got = read(fd.get(), result.text.data(), result.text.size());
    if (got < 0 || static_cast<std::size_t>(got) != result.text.size())
        return {ReadOutcome::NotReadWhole, {}};
    return result;
}

// Text files over POSIX descriptors. Appends go to an O_APPEND descriptor in one write(),
// so records of processes that share the file never interleave. Only a regular file is
// taken, and never through a symbolic link: a file named without a folder lies in the
// current one, which may be shared, and a link or a FIFO planted there would take the
// records somewhere else or swallow them. Descriptors are non-blocking, so a FIFO is
// refused instead of hanging the program.

#include "runtime/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "runtime/error_state.h"

namespace rt {
namespace {

void setErrno(int error, std::string_view what, const std::filesystem::path& path) {
    std::string message(what);
    message += ' ';
    message += path.string();
    message += ": ";
    message += error == ENOENT ? "File not found" : std::strerror(error);
    setError(error, message);
}

}  // namespace

TextFile::TextFile(std::filesystem::path path) : path_(std::move(path)) {}

TextFile::~TextFile() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

/// open(2) without following a symbolic link, retried when a signal interrupts it; a name
/// with a NUL byte is refused, as the system would end it there and open another file.
int openPath(const std::filesystem::path& path, int flags) {
    if (path.native().find('\0') != std::string::npos) {
        errno = EINVAL;
        return -1;
    }
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

void setOpenError(int error, std::string_view what, const std::filesystem::path& path) {
    if (error == ELOOP)
        setError(error, std::string(what) + ' ' + path.string() +
                            ": it is a symbolic link, not followed");
    else
        setErrno(error, what, path);
}

}  // namespace

bool TextFile::open() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = openPath(path_, O_RDWR | O_APPEND);
    if (fd_ < 0) {
        setOpenError(errno, "Cannot open", path_);  // ENOENT is 2: the missing file
        return false;
    }
    struct stat st {};
    const bool statted = ::fstat(fd_, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        if (!statted)
            setErrno(errno, "Cannot open", path_);
        else
            setError(EINVAL, "Cannot open " + path_.string() + ": it is not a regular file");
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    clearError();
    return true;
}

bool TextFile::create() {
    const int fd = openPath(path_, O_WRONLY | O_CREAT);
    if (fd < 0) {
        setOpenError(errno, "Cannot create", path_);
        return false;
    }
    ::close(fd);
    clearError();
    return true;
}

namespace {

// A record is one line: a line break inside it would split it, and its block, in two.
void addLine(std::string& block, std::string_view record) {
    const std::size_t start = block.size();
    block += record;
    std::replace_if(
        block.begin() + static_cast<std::ptrdiff_t>(start), block.end(),
        [](char c) { return c == '\n' || c == '\r'; }, ' ');
    block += '\n';
}

// One write() for the whole block; a regular file takes it whole unless the disk fills or a
// signal interrupts a huge write, and only then is the rest written after it.
bool writeBlock(int fd, const std::filesystem::path& path, std::string_view block) {
    if (fd < 0) {
        setError(EBADF, "Cannot append to " + path.string() + ": file not open");
        return false;
    }
    while (!block.empty()) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            setErrno(n < 0 ? errno : EIO, "Cannot append to", path);
            return false;
        }
        block.remove_prefix(static_cast<std::size_t>(n));
    }
    clearError();
    return true;
}

}  // namespace

bool TextFile::append(std::string_view record) {
    std::string block;
    addLine(block, record);
    return writeBlock(fd_, path_, block);
}

namespace {

std::string joined(std::span<const std::string> records) {
    std::string block;
    std::size_t size = 0;
    for (const std::string& r : records) size += r.size() + 1;
    block.reserve(size);
    for (const std::string& r : records) addLine(block, r);
    return block;
}

// Cuts what `unfinished` finds at the end of the regular file open on `fd`.
bool cutUnfinished(int fd, const std::filesystem::path& path, std::size_t window,
                   TextFile::Unfinished unfinished) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        setErrno(errno, "Cannot read", path);
        return false;
    }
    if (!S_ISREG(st.st_mode) || st.st_size == 0) return true;
    const auto size = static_cast<std::size_t>(st.st_size);
    const std::size_t n = std::min(size, window);
    std::string last(n, '\0');
    for (std::size_t got = 0; got < n;) {
        const ssize_t r =
            ::pread(fd, last.data() + got, n - got, static_cast<off_t>(size - n + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            setErrno(r < 0 ? errno : EIO, "Cannot read", path);
            return false;
        }
        got += static_cast<std::size_t>(r);
    }
    const std::size_t cut = std::min(unfinished(last, n == size), n);
    if (cut > 0 && ::ftruncate(fd, static_cast<off_t>(size - cut)) != 0) {
        setErrno(errno, "Cannot repair", path);
        return false;
    }
    return true;
}

// Whether the file open on `fd` ends in a line without its line break, such as a note
// typed into it by hand: the next record must not be glued to it.
bool endsMidLine(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return false;
    char lastByte = '\n';
    ssize_t r;
    do {
        r = ::pread(fd, &lastByte, 1, st.st_size - 1);
    } while (r < 0 && errno == EINTR);
    return r == 1 && lastByte != '\n';
}

// The records as one block that starts on a line of its own.
std::string blockAfter(int fd, std::span<const std::string> records) {
    std::string block = joined(records);
    if (endsMidLine(fd)) block.insert(block.begin(), '\n');
    return block;
}

}  // namespace

bool TextFile::append(std::span<const std::string> records) {
    return writeBlock(fd_, path_, joined(records));
}

bool TextFile::appendBlock(std::span<const std::string> records, std::size_t window,
                           Unfinished unfinished) {
    if (fd_ < 0) return writeBlock(fd_, path_, {});
    // The lock belongs to the open file: closing it, or the death of its process, frees it.
    int locked;
    do {
        locked = ::flock(fd_, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    // A file system without locks still takes the block, only without the repair, which
    // would race with other writers there.
    if (locked != 0) return writeBlock(fd_, path_, blockAfter(fd_, records));
    const bool written = cutUnfinished(fd_, path_, window, unfinished) &&
                         writeBlock(fd_, path_, blockAfter(fd_, records));
    ::flock(fd_, LOCK_UN);
    return written;
}

void TextFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    clearError();
}

}  // namespace rt

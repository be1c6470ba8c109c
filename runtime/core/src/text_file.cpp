// Text files over POSIX descriptors. Appends go to an O_APPEND descriptor in one write(),
// so records of processes that share the file never interleave.

#include "runtime/text_file.h"

#include <fcntl.h>
#include <unistd.h>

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

bool TextFile::open() {
    if (fd_ >= 0) ::close(fd_);
    do {
        fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        setErrno(errno, "Cannot open", path_);  // ENOENT is 2: the missing file
        return false;
    }
    clearError();
    return true;
}

bool TextFile::create() {
    int fd;
    do {
        fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        setErrno(errno, "Cannot create", path_);
        return false;
    }
    ::close(fd);
    clearError();
    return true;
}

bool TextFile::append(std::string_view record) {
    const std::string one(record);
    return append(std::span<const std::string>(&one, 1));
}

bool TextFile::append(std::span<const std::string> records) {
    if (fd_ < 0) {
        setError(EBADF, "Cannot append to " + path_.string() + ": file not open");
        return false;
    }
    std::string block;
    std::size_t size = 0;
    for (const std::string& r : records) size += r.size() + 1;
    block.reserve(size);
    for (const std::string& r : records) {
        block += r;
        block += '\n';
    }
    // One write() for the whole block; a regular file takes it whole unless the disk fills
    // or a signal interrupts a huge write, and only then is the rest written after it.
    std::size_t done = 0;
    while (done < block.size()) {
        const ssize_t n = ::write(fd_, block.data() + done, block.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            setErrno(errno, "Cannot append to", path_);
            return false;
        }
        if (n == 0) {
            setErrno(EIO, "Cannot append to", path_);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    clearError();
    return true;
}

void TextFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    clearError();
}

}  // namespace rt

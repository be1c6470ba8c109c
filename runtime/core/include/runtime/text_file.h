#pragma once
// Text files of the runtime: lines end in "\n". Every operation sets the error state:
// code 0 on success, 2 when the file does not exist, another code for other failures
// (the errno value), with a message.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace rt {

class TextFile {
  public:
    explicit TextFile(std::filesystem::path path);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    /// Opens an existing file for reading and appending, shared with every other process.
    bool open();
    /// Creates the file (empty) when it is missing; an existing file is kept.
    bool create();
    /// Appends one line. The file must be open. A line break inside the record becomes a
    /// blank, so a record is always one line.
    bool append(std::string_view record);
    /// Appends several lines (each as above) in one write, so concurrent writers never
    /// interleave them.
    bool append(std::span<const std::string> records);
    void close();
    bool isOpen() const noexcept { return fd_ >= 0; }
    const std::filesystem::path& path() const noexcept { return path_; }

  private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace rt

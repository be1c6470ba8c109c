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
    /// Anything but a regular file is refused, and so is a symbolic link (error ELOOP): the
    /// records go to the file of this name or nowhere.
    bool open();
    /// Creates the file (empty) when it is missing; an existing file is kept. A symbolic
    /// link, even a dangling one, is not followed.
    bool create();
    /// Appends one line. The file must be open. A line break inside the record becomes a
    /// blank, so a record is always one line.
    bool append(std::string_view record);
    /// Appends several lines (each as above) in one write, so concurrent writers never
    /// interleave them.
    bool append(std::span<const std::string> records);

    /// What of a file's last bytes (at most the window asked for; `whole` when that is the
    /// whole file) a writer killed in the middle of its block left, as a count of bytes to
    /// cut from the end; 0 when the file ends well.
    using Unfinished = std::size_t (*)(std::string_view last, bool whole);
    /// The same as append(records), holding the file's lock against every other appendBlock
    /// while it first cuts off what `unfinished` finds left at the end of a regular file.
    /// A write that the system stops between pages when its process is killed leaves part
    /// of its block; the next block's writer removes it, so that blocks stay whole. The block
    /// starts on a line of its own: after a last line without its line break (a note typed
    /// into the file) a line break comes first, and the note is kept.
    bool appendBlock(std::span<const std::string> records, std::size_t window,
                     Unfinished unfinished);
    void close();
    bool isOpen() const noexcept { return fd_ >= 0; }
    const std::filesystem::path& path() const noexcept { return path_; }

  private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace rt

// INI files. Reading parses the file as it is and never fails. Writing takes an exclusive
// flock on "<file>.lock", rereads the file, changes the values of its keys in the text,
// writes the result to a temporary file in the same folder, fsyncs it and renames it over
// the file: readers (who take no lock) always see a whole old or a whole new file, and
// writers serialise, so none loses another's keys and none sees half of another's write.

#include "runtime/ini_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/text.h"
#include "runtime/unicode.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Larger files are not placement files; they are neither parsed nor overwritten.
constexpr std::size_t kMaxFileSize = 1 << 20;

std::mutex folderMutex;
// The build names the default after the project that builds the runtime; the program sets
// its own folder at start-up.
std::string appFolder = RT_APPLICATION_FOLDER;

// ---------------------------------------------------------------- loading

enum class LoadStatus { Ok, Missing, Refused };

struct Loaded {
    LoadStatus status = LoadStatus::Missing;
    std::string text;
    int error = 0;                 // errno or EINVAL / EFBIG for a refused file
    const char* reason = nullptr;  // why it is refused, where no errno says it
    mode_t mode = 0;               // permission bits of an existing file
    uid_t owner = 0;               // and its owner and group
    gid_t group = 0;
};

Loaded load(const fs::path& path) {
    Loaded out;
    int fd;
    do {
        // Non-blocking, so that a FIFO in the file's place cannot hang the program.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        out.status = errno == ENOENT ? LoadStatus::Missing : LoadStatus::Refused;
        out.error = errno;
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.status = LoadStatus::Refused;
        out.error = EINVAL;
        out.reason = "it is no regular file";
        ::close(fd);
        return out;
    }
    out.mode = st.st_mode & 07777;
    out.owner = st.st_uid;
    out.group = st.st_gid;
    constexpr const char* kTooLarge = "it is larger than 1 MiB";
    if (static_cast<std::uint64_t>(st.st_size) > kMaxFileSize) {
        out.status = LoadStatus::Refused;
        out.error = EFBIG;
        out.reason = kTooLarge;
        ::close(fd);
        return out;
    }
    // Read to the end rather than trusting st_size, but never past the limit. The buffer is
    // on the heap: window threads may run on small stacks.
    std::vector<char> buffer(65536);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.status = LoadStatus::Refused;
            out.error = errno;
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        out.text.append(buffer.data(), static_cast<std::size_t>(n));
        if (out.text.size() > kMaxFileSize) {
            out.status = LoadStatus::Refused;
            out.error = EFBIG;
            out.reason = kTooLarge;
            ::close(fd);
            return out;
        }
    }
    ::close(fd);
    // A UTF-16 file (its byte-order mark either way round) or one holding a NUL byte is no
    // text of ours: new lines in UTF-8 would spoil it, so it is left alone.
    const std::string_view head = std::string_view(out.text).substr(0, 2);
    if (head == "\xFF\xFE" || head == "\xFE\xFF") {
        out.status = LoadStatus::Refused;
        out.error = EINVAL;
        out.reason = "it is UTF-16 text";
        return out;
    }
    if (out.text.find('\0') != std::string::npos) {
        out.status = LoadStatus::Refused;
        out.error = EINVAL;
        out.reason = "it holds NUL bytes, so it is no text file";
        return out;
    }
    // The file is UTF-8; one that is not well-formed UTF-8 was written as Latin-1 and is
    // read as such, one byte a character, so nothing in it is lost. Rewriting it writes it
    // as UTF-8; a file that no write changes stays as it is.
    out.text = decodeFileText(out.text);
    out.status = LoadStatus::Ok;
    return out;
}

// ---------------------------------------------------------------- parsing

// A stray carriage return (a file ending in "\r") counts as a blank too.
bool isBlank(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view s) noexcept {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

struct Line {
    enum class Kind { Other, Header, Key };
    Kind kind = Kind::Other;
    std::size_t begin = 0;       // first byte of the line
    std::size_t end = 0;         // end of its content, before "\r\n" or "\n"
    std::size_t next = 0;        // first byte after its line break
    std::string_view name;       // section name or key, trimmed
    std::size_t valueBegin = 0;  // for a key line: first byte after "=" and its blanks
};

/// Where the first line's content starts: a byte-order mark belongs to no line's meaning.
std::size_t contentStart(std::string_view text) noexcept {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

std::vector<Line> parseLines(std::string_view text) {
    std::vector<Line> lines;
    const std::size_t firstContent = contentStart(text);
    std::size_t pos = firstContent;
    while (pos < text.size()) {
        Line line;
        line.begin = pos == firstContent ? 0 : pos;
        const std::size_t nl = text.find('\n', pos);
        line.next = nl == std::string_view::npos ? text.size() : nl + 1;
        line.end = nl == std::string_view::npos ? text.size() : nl;
        if (line.end > pos && text[line.end - 1] == '\r') --line.end;
        const std::string_view content = trimmed(text.substr(pos, line.end - pos));
        if (!content.empty() && content.front() == '[') {
            const auto close = content.find(']');
            if (close != std::string_view::npos) {
                line.kind = Line::Kind::Header;
                line.name = trimmed(content.substr(1, close - 1));
            }
        } else if (!content.empty() && content.front() != ';' && content.front() != '#') {
            const auto eq = text.substr(pos, line.end - pos).find('=');
            if (eq != std::string_view::npos) {
                line.kind = Line::Kind::Key;
                line.name = trimmed(text.substr(pos, eq));
                std::size_t v = pos + eq + 1;
                while (v < line.end && isBlank(text[v])) ++v;
                line.valueBegin = v;
            }
        }
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

struct Found {
    std::optional<std::size_t> key;      // the key's line
    std::optional<std::size_t> header;   // the first header of the section
    std::optional<std::size_t> lastKey;  // last key line in that first section
};

/// Keys before the first header belong to the section named "".
Found find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Found f;
    bool inSection = section.empty();
    bool inFirst = inSection;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.kind == Line::Kind::Header) {
            inSection = equalsIgnoringCase(l.name, section);
            if (inSection && !f.header) f.header = i;
            inFirst = inSection && f.header == i;
            continue;
        }
        if (l.kind != Line::Kind::Key || !inSection) continue;
        if (inFirst) f.lastKey = i;
        if (!f.key && equalsIgnoringCase(l.name, key)) f.key = i;
    }
    return f;
}

// ---------------------------------------------------------------- writing

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

/// "<what> <path>: <reason>", the reason being the system's text for `error` unless given.
IniStatus fail(int error, std::string_view what, const fs::path& path,
               const char* reason = nullptr) {
    IniStatus status;
    status.error = error;
    status.message.assign(what);
    status.message += ' ';
    status.message += path.string();
    status.message += ": ";
    status.message += reason != nullptr ? reason : std::strerror(error);
    return status;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

/// The file with `key` of `section` set to `value`.
std::string edited(const std::string& text, std::string_view section, std::string_view key,
                   std::string_view value) {
    const std::vector<Line> lines = parseLines(text);
    const Found f = find(lines, section, key);
    const std::size_t firstBreak = text.find('\n');
    const std::string_view eol =
        firstBreak != std::string::npos && firstBreak > 0 && text[firstBreak - 1] == '\r'
            ? std::string_view("\r\n")
            : std::string_view("\n");
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    if (f.key) {
        const Line& l = lines[*f.key];
        out.append(text, 0, l.valueBegin);
        out += value;
        out.append(text, l.end, std::string::npos);
        return out;
    }
    const std::string newKey = std::string(key) + "=" + std::string(value);
    if (f.header || section.empty()) {
        // After the section's last key, or its header; a headerless "" section starts the
        // file, behind its byte-order mark.
        const std::optional<std::size_t> after = f.lastKey ? f.lastKey : f.header;
        const std::size_t at = after ? lines[*after].next : contentStart(text);
        out.append(text, 0, at);
        if (after && text[at - 1] != '\n') out += eol;  // it was the unterminated last line
        out += newKey;
        out += eol;
        out.append(text, at, std::string::npos);
        return out;
    }
    out = text;
    if (out.size() > contentStart(text) && out.back() != '\n') out += eol;
    // A blank line between sections, unless the file already ends with one.
    if (!lines.empty() && trimmed(std::string_view(text).substr(
                                      lines.back().begin, lines.back().end - lines.back().begin))
                                  .size() != 0)
        out += eol;
    out += '[';
    out += section;
    out += ']';
    out += eol;
    out += newKey;
    out += eol;
    return out;
}

/// Temporary files are made only under the lock, so a writer holding it may remove any it
/// finds: they are what a killed writer left behind.
void removeStaleTemporaries(const fs::path& folder, const std::string& prefix) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

/// A new file "<prefix>" + six letters in `folder`, opened for writing; -1 on failure.
int createTemporary(const fs::path& folder, const std::string& prefix, std::string& name) {
    static std::atomic<std::uint64_t> counter{0};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        std::uint64_t seed = static_cast<std::uint64_t>(ts.tv_nsec) ^
                             (static_cast<std::uint64_t>(::getpid()) << 32) ^
                             (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
        std::string suffix(6, 'a');
        for (char& c : suffix) {
            c = kLetters[seed % 36];
            seed /= 36;
        }
        name = (folder / (prefix + suffix)).string();
        int fd;
        do {
            fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

std::string_view cutAtLineBreak(std::string_view value) noexcept {
    const auto cut = value.find_first_of(std::string_view("\r\n\0", 3));
    return cut == std::string_view::npos ? value : value.substr(0, cut);
}

// The system would end the name at the NUL and so open another file.
bool hasNul(std::string_view fileName) noexcept {
    return fileName.find('\0') != std::string_view::npos;
}

bool validName(std::string_view name, bool isSection) noexcept {
    if (name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
    if (isSection) return name.find(']') == std::string_view::npos;
    const std::string_view t = trimmed(name);
    // A key written first in the file would have its byte-order mark taken for the file's,
    // and one starting as UTF-16's mark would have the whole file refused as UTF-16.
    const std::string_view head = t.substr(0, 2);
    return !t.empty() && name.find('=') == std::string_view::npos && t.front() != '[' &&
           t.front() != ';' && t.front() != '#' && contentStart(t) == 0 && head != "\xFF\xFE" &&
           head != "\xFE\xFF";
}

/// The file at `path` with `entries` set in `section`, under the lock; see iniWrite.
IniStatus writeEntries(fs::path path, std::string_view fileName, std::string_view section,
                       std::span<const IniEntry> entries) {
    // "" or "dir/" names a folder: no lock file may be made for it.
    if (!path.has_filename()) return fail(EISDIR, "No file name in", path);
    if (hasNul(fileName)) return fail(EINVAL, "A NUL byte in the file name", path);
    bool namesValid = validName(section, true);
    for (const IniEntry& entry : entries) namesValid = namesValid && validName(entry.key, false);
    if (!namesValid) return fail(EINVAL, "Invalid section or key for", path);
    if (entries.empty()) return {};
    // The file stays UTF-8 whatever the caller passes: an ill-formed name or value is
    // repaired (runtime/unicode.h), or the whole file would read back as Latin-1.
    const std::string sectionName = toValidUtf8(trimmed(section));

    // The file's own folder is made on the first write; a folder that a link's target lies
    // in is not, or a planted link would have us make folders anywhere (as root too).
    std::error_code ec;
    if (path.has_parent_path() && !fs::is_symlink(path, ec)) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) return fail(ec.value(), "Cannot create the folder of", path);
    }
    // Write through symbolic links (a chain of them too) to the file they name, keeping
    // every link; a loop is left to fail like the system's own limit.
    for (int hop = 0; hop < 40 && fs::is_symlink(path, ec); ++hop) {
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        return fail(ENOENT, "Cannot write", path, "its folder does not exist");

    // The lock file lies beside the file, where a link or a FIFO may have been planted in its
    // place: neither is followed or opened, so the lock never creates or changes another file.
    const fs::path lockPath = fs::path(path).concat(".lock");
    const Fd lockFd(
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666));
    if (lockFd.fd < 0)
        return errno == ELOOP ? fail(ELOOP, "Cannot open the lock file", lockPath,
                                     "it is a symbolic link, not followed")
                              : fail(errno, "Cannot open the lock file", lockPath);
    struct stat lockStat {};
    if (::fstat(lockFd.fd, &lockStat) != 0)
        return fail(errno, "Cannot open the lock file", lockPath);
    if (!S_ISREG(lockStat.st_mode))
        return fail(EINVAL, "Cannot open the lock file", lockPath, "it is not a regular file");
    while (::flock(lockFd.fd, LOCK_EX) != 0) {
        if (errno != EINTR) return fail(errno, "Cannot lock", lockPath);
    }
    // The lock is released when lockFd closes, after the rename.

    const Loaded file = load(path);
    if (file.status == LoadStatus::Refused)
        return fail(file.error, "Refusing to rewrite", path, file.reason);
    std::string text = file.text;
    for (const IniEntry& entry : entries)
        text = edited(text, sectionName, toValidUtf8(trimmed(entry.key)),
                      toValidUtf8(trimmed(cutAtLineBreak(entry.value))));
    if (file.status == LoadStatus::Ok && text == file.text) return {};
    if (text.size() > kMaxFileSize)
        return fail(EFBIG, "Refusing to grow", path, "it would be larger than 1 MiB");

    const std::string prefix = "." + path.filename().string() + ".tmp.";
    removeStaleTemporaries(folder, prefix);
    std::string tempName;
    const Fd temp(createTemporary(folder, prefix, tempName));
    if (temp.fd < 0) return fail(errno, "Cannot create a temporary file for", path);
    // A new file gets 0666 less the umask from open(); an old one keeps its permissions, and
    // its owner where we may give it (root writing a user's file must not take it over, or
    // the user could no longer read it). Owner first: fchown may clear set-id bits.
    if (file.status == LoadStatus::Ok) {
        [[maybe_unused]] const int ignored = ::fchown(temp.fd, file.owner, file.group);
    }
    const bool modeKept = file.status == LoadStatus::Missing || ::fchmod(temp.fd, file.mode) == 0;
    if (!modeKept || !writeAll(temp.fd, text) || ::fsync(temp.fd) != 0) {
        const int error = errno;
        ::unlink(tempName.c_str());
        return fail(error, "Cannot write", path);
    }
    if (::rename(tempName.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(tempName.c_str());
        return fail(error, "Cannot replace", path);
    }
    // Make the rename itself durable.
    const Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
    return {};
}

}  // namespace

void setApplicationFolder(std::string_view folder) {
    const std::lock_guard lock(folderMutex);
    appFolder.assign(folder);
}

fs::path iniPath(std::string_view fileName) {
    const fs::path name(fileName);
    if (name.has_parent_path()) return name;
    fs::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') {  // a relative value is to be ignored
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        std::string fromPasswd;
        if (home == nullptr || home[0] == '\0') {
            passwd pw{};
            passwd* result = nullptr;
            std::vector<char> buffer(16384);
            if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &result) == 0 &&
                result != nullptr)
                fromPasswd = pw.pw_dir;
            home = fromPasswd.empty() ? "." : fromPasswd.c_str();
        }
        base = fs::path(home) / ".config";
    }
    std::string folder;
    {
        const std::lock_guard lock(folderMutex);
        folder = appFolder;
    }
    return base / folder / name;
}

namespace {

// The values of the keys that are there, from one reading of the file.
std::vector<std::optional<std::string>> readKeys(std::string_view fileName,
                                                 std::string_view section,
                                                 std::span<const std::string_view> keys) {
    std::vector<std::optional<std::string>> values(keys.size());
    // A name that writing refuses names no key, even where a line such as "=x" holds one.
    if (hasNul(fileName) || !validName(section, true)) return values;
    const Loaded file = load(iniPath(fileName));
    if (file.status != LoadStatus::Ok) return values;
    const std::vector<Line> lines = parseLines(file.text);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!validName(keys[i], false)) continue;
        const Found f = find(lines, trimmed(section), trimmed(keys[i]));
        if (!f.key) continue;
        const Line& l = lines[*f.key];
        values[i] = std::string(
            trimmed(std::string_view(file.text).substr(l.valueBegin, l.end - l.valueBegin)));
    }
    return values;
}

}  // namespace

std::string iniRead(std::string_view fileName, std::string_view section, std::string_view key,
                    std::string_view defaultValue) {
    std::optional<std::string> value =
        std::move(readKeys(fileName, section, std::span(&key, 1))[0]);
    return value ? *std::move(value) : std::string(defaultValue);
}

std::vector<std::string> iniRead(std::string_view fileName, std::string_view section,
                                 std::span<const std::string_view> keys) {
    std::vector<std::string> values;
    values.reserve(keys.size());
    for (std::optional<std::string>& v : readKeys(fileName, section, keys))
        values.push_back(v ? *std::move(v) : std::string());
    return values;
}

IniStatus iniWrite(std::string_view fileName, std::string_view section, std::string_view key,
                   std::string_view value) {
    const IniEntry entry{key, value};
    return iniWrite(fileName, section, std::span(&entry, 1));
}

IniStatus iniWrite(std::string_view fileName, std::string_view section,
                   std::span<const IniEntry> entries) {
    const fs::path path = iniPath(fileName);
    IniStatus status = writeEntries(path, fileName, section, entries);
    status.file = path;
    return status;
}

}  // namespace rt

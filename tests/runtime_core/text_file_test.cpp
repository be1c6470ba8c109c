/*
 * Checks a line-based log file: opening, creating and appending, and the error code and message
 * that each failure leaves in the thread's error state. The tests run on real files in a temporary
 * folder, which they read back with slurp(). Cases that could hang or kill the process, or that
 * need several writers, run in forked children that report through their exit status. The order of
 * calls matters: create() makes the file, open() needs it to exist, and append() works only once
 * it is open.
 */
#include "runtime/text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/error_state.h"
#include "runtime/ini_file.h"
#include "runtime/process.h"
#include "temp_dir.h"

namespace {

using core_test::slurp;
using core_test::spit;

class TextFileTest : public core_test::TempDir {};

TEST_F(TextFileTest, OpeningAMissingFileIsErrorTwo) {
    rt::TextFile f(dir_ / "ERROR.LOG");
    // A leftover error shows that open() replaces the old code and message.
    rt::setError(99, "stale");
    EXPECT_FALSE(f.open());
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(rt::errorCode(), 2);
    EXPECT_NE(rt::errorMessage().find("ERROR.LOG"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "ERROR.LOG"));  // opening does not create
}

TEST_F(TextFileTest, CreateThenOpenAndAppend) {
    rt::TextFile f(dir_ / "ERROR.LOG");
    ASSERT_TRUE(f.create());
    EXPECT_EQ(rt::errorCode(), 0);
    EXPECT_EQ(slurp(dir_ / "ERROR.LOG"), "");
    ASSERT_TRUE(f.open());
    EXPECT_EQ(rt::errorCode(), 0);
    EXPECT_TRUE(f.append("first"));
    // An empty string is still a record, and trailing blanks are kept: the three entries come out
    // as "a", an empty line and "c  ".
    const std::vector<std::string> block = {"a", "", "c  "};
    EXPECT_TRUE(f.append(block));
    EXPECT_EQ(rt::errorCode(), 0);
    f.close();
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(slurp(dir_ / "ERROR.LOG"), "first\na\n\nc  \n");
}

TEST_F(TextFileTest, CreateKeepsAnExistingFileAndAppendGoesToTheEnd) {
    spit(dir_ / "log", "old\n");
    rt::TextFile f(dir_ / "log");
    // Creating a file that exists succeeds and does not empty it.
    ASSERT_TRUE(f.create());
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.append("new"));
    f.close();
    EXPECT_EQ(slurp(dir_ / "log"), "old\nnew\n");
}

TEST_F(TextFileTest, ARecordIsAlwaysOneLine) {
    rt::TextFile f(dir_ / "log");
    ASSERT_TRUE(f.create());
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.append("a\nb"));
    // Each line break character inside a record becomes one blank, so "\r\n" gives two: "c\r\nd"
    // is written as "c  d".
    const std::vector<std::string> block = {"c\r\nd", "e\r", "f"};
    ASSERT_TRUE(f.append(block));
    f.close();
    EXPECT_EQ(slurp(dir_ / "log"), "a b\nc  d\ne \nf\n");
}

// A FIFO in the file's place: every operation returns at once, none waits for a reader,
// and none takes records that nobody would ever read.
TEST_F(TextFileTest, AFifoInPlaceOfTheFileIsRefusedAtOnce) {
    const auto path = dir_ / "ERROR.LOG";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // The child does the risky calls, so that a hang cannot block the whole test run. It leaves by
    // _exit, which skips the rest of the test and the removal of the folder that the parent still
    // uses, and each exit code names the step that failed.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::alarm(10);  // a hang ends the child by SIGALRM
        rt::TextFile f(path);
        if (f.create() || rt::errorCode() == 0) ::_exit(1);  // no reader: refused at once
        if (f.open() || f.isOpen() || rt::errorCode() != EINVAL) ::_exit(2);
        if (rt::errorMessage().find("not a regular file") == std::string::npos) ::_exit(3);
        // One mebibyte is more than a pipe holds by default, so a write that got through to the
        // FIFO would block here.
        if (f.append(std::string(1 << 20, 'x'))) ::_exit(4);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A symbolic link planted in the file's place is never followed, whatever it names: the
// file it names is left as it was, and a dangling one creates nothing.
TEST_F(TextFileTest, ASymbolicLinkInPlaceOfTheFileIsNotFollowed) {
    spit(dir_ / "theirs", "their file\n");
    const struct {
        const char* name;
        std::filesystem::path target;
    } cases[] = {
        {"to a file", dir_ / "theirs"},
        {"to /dev/null", "/dev/null"},
        {"dangling", dir_ / "created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir_ / "ERROR.LOG";
        // Removes the link of the round before and not the file it names. In the first round there
        // is nothing to remove, which is no error.
        std::filesystem::remove(path);
        std::filesystem::create_symlink(c.target, path);
        rt::TextFile f(path);
        EXPECT_FALSE(f.open());
        // ELOOP is what the system reports when a link is met by an open that must not follow it.
        EXPECT_EQ(rt::errorCode(), ELOOP);
        EXPECT_NE(rt::errorMessage().find("symbolic link"), std::string::npos);
        EXPECT_FALSE(f.create());
        EXPECT_EQ(rt::errorCode(), ELOOP);
        EXPECT_FALSE(f.append("record"));
    }
    // Checked after all the rounds, so it covers the open, create and append of each one.
    EXPECT_EQ(slurp(dir_ / "theirs"), "their file\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "created"));
}

// A device in the file's place takes nothing either.
TEST_F(TextFileTest, ADeviceIsNotATextFile) {
    rt::TextFile f("/dev/null");
    EXPECT_FALSE(f.open());
    EXPECT_EQ(rt::errorCode(), EINVAL);
}

// Under a file-size limit (ulimit -f) a write past it fails with EFBIG and is reported, as
// a full disk is, for a text file and an INI file alike; the process lives on.
TEST_F(TextFileTest, AWritePastTheFileSizeLimitFailsAndTheProcessLivesOn) {
    const auto log = dir_ / "ERROR.LOG";
    const std::string ini = (dir_ / "VEDIVIR.INI").string();
    // This makes 2013 bytes, already over the limit of 1024 set below. The file is written before
    // the fork, and the limit then applies to the child alone.
    spit(ini, "[Other]\nKey=" + std::string(2000, 'v') + "\n");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Going past the limit raises SIGXFSZ, which ends a process by default. With the signal
        // ignored, the write fails with EFBIG instead.
        rt::ignoreFileSizeSignal();
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        rt::TextFile f(log);
        if (!f.create() || !f.open()) ::_exit(1);
        // Ten records of 180 characters and a newline are 1810 bytes, so the block cannot fit
        // under the limit.
        const std::vector<std::string> block(10, std::string(180, 'b'));
        if (f.append(block) || rt::errorCode() != EFBIG) ::_exit(2);
        if (rt::errorMessage().find("File too large") == std::string::npos) ::_exit(3);
        // The INI functions report through the status they return, not through the error state
        // that the text file uses.
        const rt::IniStatus written = rt::iniWrite(ini, "Main", "XPosit", "10");
        if (written || written.error != EFBIG) ::_exit(4);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The INI file the write could not replace is left whole.
    EXPECT_EQ(slurp(ini), "[Other]\nKey=" + std::string(2000, 'v') + "\n");
}

TEST_F(TextFileTest, OtherFailuresCarryTheirErrno) {
    rt::TextFile notOpen(dir_ / "log");
    EXPECT_FALSE(notOpen.append("x"));
    EXPECT_EQ(rt::errorCode(), EBADF);

    // A folder can be opened for reading on some paths, so the refusal has to come with its own
    // code, EISDIR.
    rt::TextFile folder(dir_);
    EXPECT_FALSE(folder.open());
    EXPECT_EQ(rt::errorCode(), EISDIR);

    // create() makes the file but not the folders above it.
    rt::TextFile nowhere(dir_ / "no" / "such" / "log");
    EXPECT_FALSE(nowhere.create());
    EXPECT_EQ(rt::errorCode(), ENOENT);

    // A NUL byte would end the name early, at "log" here: refused instead.
    spit(dir_ / "log", "kept\n");
    // The length of 9 keeps the NUL and what follows it in the string; without it the literal
    // would end after "/log" and name the existing file.
    rt::TextFile cut(dir_.string() + std::string("/log\0.txt", 9));
    EXPECT_FALSE(cut.create());
    EXPECT_EQ(rt::errorCode(), EINVAL);
    EXPECT_FALSE(cut.open());
    EXPECT_EQ(rt::errorCode(), EINVAL);
    EXPECT_EQ(slurp(dir_ / "log"), "kept\n");
}

TEST_F(TextFileTest, ErrorStateIsPerThread) {
    rt::setError(5, "here");
    // A new thread starts with no error, whatever its parent has set. The join makes sure that the
    // 7 was set before the parent looks at its own state again.
    std::thread([] {
        EXPECT_EQ(rt::errorCode(), 0);
        rt::setError(7, "there");
    }).join();
    EXPECT_EQ(rt::errorCode(), 5);
    EXPECT_EQ(rt::errorMessage(), "here");
    rt::clearError();
    EXPECT_EQ(rt::errorCode(), 0);
    EXPECT_EQ(rt::errorMessage(), "");
}

// Blocks appended by concurrent processes come out whole, never interleaved.
TEST_F(TextFileTest, ConcurrentBlocksNeverInterleave) {
    const auto path = dir_ / "ERROR.LOG";
    // Created once beforehand, as the writers call only open(), which does not create.
    ASSERT_TRUE(rt::TextFile(path).create());
    constexpr int kWriters = 4, kBlocks = 300, kLines = 10;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Opened after the fork, so each writer has its own open file and shares no file
            // position with the others.
            rt::TextFile f(path);
            if (!f.open()) ::_exit(1);
            for (int b = 0; b < kBlocks; ++b) {
                std::vector<std::string> block;
                for (int l = 0; l < kLines; ++l)
                    block.push_back("writer " + std::to_string(w) + " block " + std::to_string(b) +
                                    " line " + std::to_string(l) + std::string(40, '.'));
                if (!f.append(block)) ::_exit(2);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        // All the writers must have ended before the file is read, or the count of lines would
        // fall short.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::istringstream in(slurp(path));
    std::string line;
    // The block number expected next from each writer. Blocks of different writers may come in any
    // order, but those of one writer must keep theirs.
    std::vector<int> nextBlock(kWriters, 0);
    int count = 0, blockWriter = -1, blockNumber = -1;
    while (std::getline(in, line)) {
        int w = -1, b = -1, l = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "writer %d block %d line %d", &w, &b, &l), 3) << line;
        ASSERT_EQ(l, count % kLines) << "a block was split at line " << count;
        if (l == 0) {
            ASSERT_EQ(b, nextBlock[static_cast<std::size_t>(w)]);
            ++nextBlock[static_cast<std::size_t>(w)];
            blockWriter = w;
            blockNumber = b;
        }
        ASSERT_EQ(w, blockWriter) << "line " << count;
        ASSERT_EQ(b, blockNumber) << "line " << count;
        ++count;
    }
    // 4 writers with 300 blocks of 10 lines make 12000; fewer would mean that appends overwrote
    // one another.
    EXPECT_EQ(count, kWriters * kBlocks * kLines);
}

}  // namespace

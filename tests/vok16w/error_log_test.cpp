// The error log: ERROR.LOG in the current directory, which each test points at a fresh folder.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/clock.h"
#include "runtime/error_state.h"
#include "runtime/process.h"
#include "runtime/unicode.h"
#include "unfaked_child.h"
#include "vok16w/error_log.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kMonday12Feb1996 = 71268;
constexpr std::int32_t kFivePast2pm = 14 * 360000 + 5 * 6000 + 9 * 100 + 1;  // 14:05:09.00
constexpr std::int32_t kQuarterTo9am = 8 * 360000 + 45 * 6000 + 1;           // 08:45:00.00

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What a line must hold: the text, filled with blanks to 180 characters.
std::string record(const std::string& text) {
    std::string out = text;
    out.resize(180, ' ');
    return out;
}

const std::string kSeparator = "!" + std::string(60, '-');

// Runs `body` in a child process as an ordinary user (root writes anything); its exit code.
int asOrdinaryUser(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -2;
    return WEXITSTATUS(status);
}

class ErrorLog : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "error_log_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(dir_);
        // As the program's main procedure sets them.
        ProgramName = "VEDIVIR.EXE";
        ProgramLocation = " ";
        UserName = " ";
        rt::setFixedClock(rt::Moment{kMonday12Feb1996, kFivePast2pm});
        rt::clearError();
    }
    void TearDown() override {
        rt::setFixedClock(std::nullopt);
        fs::current_path(previous_);
        ::chmod(dir_.c_str(), 0700);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path log() const { return dir_ / "ERROR.LOG"; }

    fs::path dir_;
    fs::path previous_;
};

TEST_F(ErrorLog, FirstCallCreatesTheFileWithTenLines) {
    ASSERT_FALSE(fs::exists(log()));
    rt::setError(5, "an earlier failure");
    VOK_ErrorSave("VEDIVIR.INI", "File not found", 2, "placement lost");
    EXPECT_EQ(rt::errorCode(), 0);

    const std::vector<std::string> expected = {
        record("  DATE         Feb 12, 1996"),
        record("  TIME         02:05PM"),
        record("  USER         "),
        record("  ERRORCODE()  2"),
        record("  ERROR()      File not found"),
        record("  ERRORFILE    VEDIVIR.INI"),
        record("  PROGRAM      VEDIVIR.EXE"),
        record("  LOCATION     "),
        record("  USER MEMO    placement lost"),
        record(kSeparator),
    };
    EXPECT_EQ(linesOf(slurp(log())), expected);
    // Exactly ten lines, each ended by its line break.
    const std::string text = slurp(log());
    EXPECT_EQ(text.size(), 10 * 181u);
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(ErrorLog, TwoCallsAppendTwoBlocksAndKeepTheFirst) {
    VOK_ErrorSave("first", "one", 1, "memo one");
    const std::string first = slurp(log());
    rt::setFixedClock(rt::Moment{kMonday12Feb1996 + 1, kQuarterTo9am});
    VOK_ErrorSave("second", "two", 2, "memo two");

    const std::string both = slurp(log());
    ASSERT_EQ(both.substr(0, first.size()), first);
    const std::vector<std::string> lines = linesOf(both);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[10], record("  DATE         Feb 13, 1996"));
    EXPECT_EQ(lines[11], record("  TIME         08:45AM"));
    EXPECT_EQ(lines[15], record("  ERRORFILE    second"));
    EXPECT_EQ(lines[9], record(kSeparator));
    EXPECT_EQ(lines[19], record(kSeparator));
}

TEST_F(ErrorLog, ErrorCodeLine) {
    const std::pair<std::int16_t, const char*> cases[] = {
        {-1, "-1"}, {0, "0"}, {-5, "-5"}, {32767, "32767"}, {-32768, "-32768"}};
    for (const auto& [number, text] : cases) {
        const vok::ErrorLogBlock block = vok::errorLogBlock("", "", number, "", {}, rt::now());
        EXPECT_EQ(block[3], record(std::string("  ERRORCODE()  ") + text));
    }
}

// Every line is 180 characters: label and value are joined untrimmed, then cut.
TEST_F(ErrorLog, LongValuesAreCutAt180) {
    std::string memo;
    for (int i = 0; i < 200; ++i) memo += static_cast<char>('0' + i % 10);
    const std::string longName(300, 'n');
    VOK_ErrorSave("file", longName, 0, memo);
    const std::vector<std::string> lines = linesOf(slurp(log()));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[8], "  USER MEMO    " + memo.substr(0, 165));
    EXPECT_EQ(lines[4], "  ERROR()      " + longName.substr(0, 165));
    for (const std::string& line : lines) EXPECT_EQ(line.size(), 180u);
}

// The window passes its 40-character fields whole; the block reads the fields it is given,
// not the program's, and the program fields whole.
TEST_F(ErrorLog, FieldsAreTakenWhole) {
    const FixedText<40> file("VEDIVIR.INI");
    const vok::ErrorLogProgram program{FixedText<20>("OTHER.EXE"), FixedText<20>("C:\\VOK"),
                                       FixedText<32>("Pat")};
    const vok::ErrorLogBlock block =
        vok::errorLogBlock(file.view(), "", 0, std::string(170, ' ') + "end", program, rt::now());
    EXPECT_EQ(block[2], record("  USER         Pat"));
    EXPECT_EQ(block[5], record("  ERRORFILE    VEDIVIR.INI"));
    EXPECT_EQ(block[6], record("  PROGRAM      OTHER.EXE"));
    EXPECT_EQ(block[7], record("  LOCATION     C:\\VOK"));
    EXPECT_EQ(block[8], record("  USER MEMO    "));  // the text after 165 blanks is cut
    // The routine reads the globals at the call, all 32 characters of the user.
    UserName = std::string(32, 'u');
    VOK_ErrorSave("", "", 0, "");
    EXPECT_EQ(linesOf(slurp(log()))[2], record("  USER         " + std::string(32, 'u')));
}

TEST_F(ErrorLog, AReadOnlyLogIsLeftAsItWasAndTheErrorStays) {
    VOK_ErrorSave("first", "", 0, "");
    const std::string before = slurp(log());
    ASSERT_EQ(::chmod(log().c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    const int status = asOrdinaryUser([] {
        VOK_ErrorSave("second", "", 0, "");  // returns normally
        if (rt::errorCode() != EACCES) return 1;
        if (rt::errorMessage().find("ERROR.LOG") == std::string::npos) return 2;
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(slurp(log()), before);
}

TEST_F(ErrorLog, AFolderThatCannotBeWrittenGetsNoLog) {
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    const int status = asOrdinaryUser([] {
        VOK_ErrorSave("file", "", 0, "");
        return rt::errorCode() == EACCES ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(log()));
}

// Not a matter of rights, so this holds for root too: a folder named ERROR.LOG.
TEST_F(ErrorLog, ALogThatIsAFolderFailsAndReturns) {
    ASSERT_TRUE(fs::create_directory(log()));
    VOK_ErrorSave("file", "", 0, "");
    EXPECT_EQ(rt::errorCode(), EISDIR);
    EXPECT_NE(rt::errorMessage().find("ERROR.LOG"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(log()));
    EXPECT_FALSE(vok::appendErrorLog(log(), vok::errorLogBlock("", "", 0, "", {}, rt::now())));
}

// Something planted in the log's place takes no block, and the call says why: a FIFO or a
// link to /dev/null would swallow every block, a link to a file would fill someone's file.
TEST_F(ErrorLog, APlantedFifoOrLinkTakesNoBlock) {
    std::ofstream(dir_ / "theirs", std::ios::binary) << "27 bytes of someone's file\n";
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(log().c_str(), 0600), 0); }},
        {"a link to /dev/null", [&] { fs::create_symlink("/dev/null", log()); }},
        {"a link to a file", [&] { fs::create_symlink(dir_ / "theirs", log()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(log());
        c.plant();
        rt::clearError();
        VOK_ErrorSave("file", "", 0, "");
        EXPECT_NE(rt::errorCode(), 0);
        EXPECT_NE(rt::errorMessage().find("ERROR.LOG"), std::string::npos);
    }
    EXPECT_EQ(slurp(dir_ / "theirs"), "27 bytes of someone's file\n");
}

// Concurrent writers: every block whole, none lost, each writer's in its order.
// The start of each line of a block.
const char* const kLabels[] = {
    "  DATE         ", "  TIME         ", "  USER         ", "  ERRORCODE()  ", "  ERROR()      ",
    "  ERRORFILE    ", "  PROGRAM      ", "  LOCATION     ", "  USER MEMO    ", "!-----"};

constexpr int kWriters = 8;
constexpr int kBlocksEach = 200;

// The number of calls that failed.
int writeBlocks(int writer) {
    int failed = 0;
    for (int b = 0; b < kBlocksEach; ++b) {
        VOK_ErrorSave("writer " + std::to_string(writer), "block " + std::to_string(b),
                      static_cast<std::int16_t>(writer), std::string(150, 'm'));
        if (rt::errorCode() != 0) ++failed;
    }
    return failed;
}

void expectWholeBlocks(const std::string& text) {
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), std::size_t{kWriters * kBlocksEach * 10});
    std::vector<int> next(kWriters, 0);
    for (std::size_t i = 0; i < lines.size(); i += 10) {
        for (std::size_t l = 0; l < 10; ++l) {
            ASSERT_EQ(lines[i + l].size(), 180u) << "line " << i + l;
            ASSERT_EQ(lines[i + l].rfind(kLabels[l], 0), 0u) << "line " << i + l;
        }
        int writer = -1, block = -1, code = -1;
        ASSERT_EQ(std::sscanf(lines[i + 5].c_str(), "  ERRORFILE    writer %d", &writer), 1);
        ASSERT_EQ(std::sscanf(lines[i + 4].c_str(), "  ERROR()      block %d", &block), 1);
        ASSERT_EQ(std::sscanf(lines[i + 3].c_str(), "  ERRORCODE()  %d", &code), 1);
        ASSERT_TRUE(writer >= 0 && writer < kWriters) << "line " << i;
        ASSERT_EQ(code, writer) << "a block mixes writers at line " << i;
        ASSERT_EQ(block, next[static_cast<std::size_t>(writer)]++) << "line " << i;
    }
    for (const int n : next) EXPECT_EQ(n, kBlocksEach);
}

TEST_F(ErrorLog, ConcurrentProcessesNeverInterleave) {
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::_exit(writeBlocks(w) == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    expectWholeBlocks(slurp(log()));
}

TEST_F(ErrorLog, ConcurrentThreadsNeverInterleave) {
    std::vector<std::thread> threads;
    std::vector<int> failed(kWriters, 0);
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back(
            [w, &failed] { failed[static_cast<std::size_t>(w)] = writeBlocks(w); });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(failed, std::vector<int>(kWriters, 0));
    expectWholeBlocks(slurp(log()));
}

// What a writer killed in the middle of its block can leave at the end of the log, and what
// the next block's writer makes of it: cut when it is the start of a block, kept otherwise.
TEST_F(ErrorLog, TheStartOfABlockLeftAtTheEndIsCutBeforeTheNextBlock) {
    VOK_ErrorSave("whole", "one", 1, "memo");
    const std::string block = slurp(log());
    ASSERT_EQ(block.size(), 1810u);
    const std::string nineLines = block.substr(0, 9 * 181);
    const std::string foreignLine = "written by hand\n";
    std::string wrongSecondLine = block.substr(0, 400);
    wrongSecondLine.replace(181, 15, "  SOMETHING    ");
    const struct {
        const char* name;
        std::string before, kept;
    } cases[] = {
        {"a whole block and the start of one", block + block.substr(0, 1000), block},
        {"the start of a block alone", block.substr(0, 500), ""},
        {"a few bytes of the first label", block + block.substr(0, 7), block},
        {"nine whole lines, no separator", block + nineLines, block},
        {"a whole block", block, block},
        {"a foreign line after a block", block + foreignLine, block + foreignLine},
        {"a foreign file", foreignLine + "  DATE ", foreignLine + "  DATE \n"},
        {"a note without its line break", "first line\nuser note without newline",
         "first line\nuser note without newline\n"},
        {"a note after a block", block + "note", block + "note\n"},
        {"a block start with a foreign second line", block + wrongSecondLine,
         block + wrongSecondLine + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(log(), std::ios::binary | std::ios::trunc) << c.before;
        VOK_ErrorSave("after", "two", 2, "memo");
        EXPECT_EQ(rt::errorCode(), 0);
        // The new block stands on lines of its own, whatever the file ended in.
        const std::string after = slurp(log());
        ASSERT_EQ(after.size(), c.kept.size() + 1810);
        EXPECT_EQ(after.substr(0, c.kept.size()), c.kept);
        EXPECT_EQ(linesOf(after.substr(c.kept.size()))[5], record("  ERRORFILE    after"));
    }
}

// Names of several scripts: each line holds 180 characters as a reader counts them, the
// file stays well-formed UTF-8 whatever the caller passes, and an unfinished block of such
// lines, or of an older log's Latin-1 lines, is told from a whole one.
TEST_F(ErrorLog, LinesOfAnyScriptAre180CharactersOfUtf8) {
    const std::string thumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // a thumb with its skin tone
    const std::string polish = "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82kiewski";
    const std::string chinese = "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E";
    std::string memo;
    for (int i = 0; i < 200; ++i) memo += thumb;  // 200 characters, 1600 bytes
    UserName = "Zoe\xCC\x88";                     // a combining diaeresis
    VOK_ErrorSave(polish, chinese + " \xFF", -5, memo);
    const std::string text = slurp(log());
    ASSERT_TRUE(rt::isUtf8(text));
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 10u);
    for (const std::string& line : lines) EXPECT_EQ(rt::characterCount(line), 180u) << line;
    EXPECT_EQ(lines[2], "  USER         Zoe\xCC\x88" + std::string(180 - 15 - 3, ' '));
    EXPECT_EQ(lines[4], "  ERROR()      " + chinese + " \xEF\xBF\xBD" + std::string(180 - 20, ' '));
    EXPECT_EQ(lines[5], "  ERRORFILE    " + polish + std::string(180 - 15 - 17, ' '));
    std::string kept;
    for (int i = 0; i < 165; ++i) kept += thumb;  // cut between two thumbs, never inside one
    EXPECT_EQ(lines[8], "  USER MEMO    " + kept);

    const std::string block = text;
    const struct {
        const char* name;
        std::string before, kept;
    } cases[] = {
        {"a UTF-8 block and the start of one, cut inside a character",
         block + block.substr(0, block.find(chinese) + 4), block},
        {"a UTF-8 block and its first six lines", block + block.substr(0, block.find("  PROGRAM")),
         block},
        {"a foreign line in Latin-1 stays", "  USER         Zo\xEB" + std::string(162, ' ') + "\n",
         "  USER         Zo\xEB" + std::string(162, ' ') + "\n"},
        {"a Latin-1 block's first three lines",
         block + "  DATE         Feb 12, 1996" + std::string(153, ' ') + "\n" +
             "  TIME         02:05PM" + std::string(158, ' ') + "\n" + "  USER         Zo\xEB",
         block},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(log(), std::ios::binary | std::ios::trunc) << c.before;
        VOK_ErrorSave(polish, chinese + " \xFF", -5, memo);
        const std::string after = slurp(log());
        EXPECT_EQ(after.substr(0, c.kept.size()), c.kept);
        EXPECT_EQ(after.substr(c.kept.size()), block);
    }
}

// A block cut at any byte, inside a character of any script too, alone in the file or after
// a whole block, is the start of a block: the next writer removes it and the log stays
// whole blocks of well-formed UTF-8.
TEST_F(ErrorLog, ABlockCutAtAnyByteIsRemovedByTheNextWriter) {
    const std::string thumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // a thumb with its skin tone
    const std::string chinese = "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E";
    std::string thumbs40, thumbs200, chinese70;
    for (int i = 0; i < 40; ++i) thumbs40 += thumb;
    for (int i = 0; i < 200; ++i) thumbs200 += thumb;
    for (int i = 0; i < 70; ++i) chinese70 += chinese;
    const struct {
        const char* name;
        std::string errFile, memo;
    } scripts[] = {
        {"ASCII", "ORDERS.DAT", "placement lost"},
        {"Polish", "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82kiewski",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA"},
        {"Chinese past the line's end", chinese, chinese70},
        {"forty thumbs", "thumbs", thumbs40},
        {"thumbs past the line's end", thumb, thumbs200},
        {"combining marks", "Zoe\xCC\x88", "e\xCC\x81\xCC\x81 a\xCC\x8A"},
        {"ending in a character that joins what follows", "\xD8\x80", "\xDC\x8F"},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.name);
        fs::remove(log());
        VOK_ErrorSave(script.errFile, "cut", 7, script.memo);
        const std::string block = slurp(log());
        ASSERT_TRUE(rt::isUtf8(block));
        for (const std::string& line : linesOf(block)) EXPECT_EQ(rt::characterCount(line), 180u);
        int kept = 0;
        for (const std::string& before : {std::string(), block}) {
            for (std::size_t cut = 1; cut < block.size(); ++cut) {
                std::ofstream(log(), std::ios::binary | std::ios::trunc)
                    << before << block.substr(0, cut);
                VOK_ErrorSave(script.errFile, "cut", 7, script.memo);
                if (slurp(log()) != before + block) ++kept;
            }
        }
        EXPECT_EQ(kept, 0) << "of " << 2 * (block.size() - 1) << " cut blocks";
    }
}

// A disk that fills up in the middle of a block (here a file-size limit, which fails the
// write as a full disk does): the call returns with the error, and the part of the block
// that went in is gone once the next block is written.
TEST_F(ErrorLog, ABlockCutShortByAFullDiskIsReportedAndRepairedByTheNext) {
    VOK_ErrorSave("first", "", 1, "");
    const std::string first = slurp(log());
    ASSERT_EQ(first.size(), 1810u);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        rt::ignoreFileSizeSignal();
        const rlimit limit{first.size() + 700, first.size() + 700};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        VOK_ErrorSave("second", "", 2, "");  // returns normally, with the error
        if (rt::errorCode() != EFBIG) ::_exit(1);
        if (rt::errorMessage().find("ERROR.LOG") == std::string::npos) ::_exit(2);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(slurp(log()).size(), first.size() + 700);  // as far as the disk took it

    VOK_ErrorSave("third", "", 3, "");
    EXPECT_EQ(rt::errorCode(), 0);
    const std::string after = slurp(log());
    ASSERT_EQ(after.size(), 2 * first.size());
    EXPECT_EQ(after.substr(0, first.size()), first);
    EXPECT_EQ(linesOf(after)[15], record("  ERRORFILE    third"));
}

// Writers killed at random moments while they append: the system stops a write between
// pages when its process is killed, so a file can end in part of a block; once the next
// block is written the log holds whole blocks only, the next one last.
TEST_F(ErrorLog, AKilledWritersPartBlockIsGoneOnceTheNextBlockIsWritten) {
    constexpr int kRounds = 400;
    std::mt19937 random(20261222);
    int endedInAPart = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Programs of their own, not forks: see unfaked_child.h.
        std::vector<test_support::Child> writers;
        for (int w = 0; w < 2; ++w) {
            writers.push_back(test_support::spawnWithoutFaketime(ERROR_LOG_WRITER, {std::to_string(w)}));
            ASSERT_GE(writers.back().pid, 0);
        }
        for (const test_support::Child& writer : writers)
            ASSERT_TRUE(test_support::waitUntilStarted(writer));
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 2000));
        for (const test_support::Child& writer : writers) ::kill(writer.pid, SIGKILL);
        for (const test_support::Child& writer : writers) {
            ::waitpid(writer.pid, nullptr, 0);
            ::close(writer.out);
        }
        if (fs::exists(log()) && fs::file_size(log()) % 1810 != 0) ++endedInAPart;

        VOK_ErrorSave("survivor", "next", -1, "after the kill");
        ASSERT_EQ(rt::errorCode(), 0);
        const std::vector<std::string> lines = linesOf(slurp(log()));
        ASSERT_EQ(lines.size() % 10, 0u) << "round " << round;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].size(), 180u) << "round " << round << ", line " << i;
            ASSERT_EQ(lines[i].rfind(kLabels[i % 10], 0), 0u)
                << "round " << round << ", line " << i;
        }
        ASSERT_EQ(lines[lines.size() - 5], record("  ERRORFILE    survivor"));
        fs::remove(log());
    }
    std::printf("%d of %d rounds ended in part of a block before the next one\n", endedInAPart,
                kRounds);
}

}  // namespace

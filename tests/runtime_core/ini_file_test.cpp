#include "runtime/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runtime/error_state.h"
#include "temp_dir.h"
#include "unfaked_child.h"

namespace {

namespace fs = std::filesystem;
using core_test::slurp;
using core_test::spit;

class Ini : public core_test::TempDir {
  protected:
    std::string file(const char* name = "VEDIVIR.INI") const { return (dir_ / name).string(); }
};

const char* const kPlacementKeys[] = {"Maximize", "XPosit", "YPosit", "Width", "Height"};

TEST_F(Ini, MissingFileSectionOrKeyGiveTheDefault) {
    rt::clearError();
    EXPECT_EQ(rt::iniRead(file(), "Main", "XPosit"), "");
    EXPECT_EQ(rt::iniRead(file(), "Main", "XPosit", "7"), "7");
    EXPECT_EQ(rt::errorCode(), 0);  // reading never reports an error
    spit(file(), "[Main]\nXPosit=12\n");
    EXPECT_EQ(rt::iniRead(file(), "Other", "XPosit", "d"), "d");
    EXPECT_EQ(rt::iniRead(file(), "Main", "YPosit", "d"), "d");
    EXPECT_EQ(rt::iniRead(file(), "Main", "XPosit", "d"), "12");
}

TEST_F(Ini, ValuesAreTextWithBlanksTrimmed) {
    spit(file(), "[Main]\nXPosit = abc \nYPosit=\t-12\t\nWidth=\nHeight=1=2\nMaximize=Yes\r\n");
    EXPECT_EQ(rt::iniRead(file(), "Main", "XPosit", "d"), "abc");
    EXPECT_EQ(rt::iniRead(file(), "Main", "YPosit", "d"), "-12");
    EXPECT_EQ(rt::iniRead(file(), "Main", "Width", "d"), "");  // present but empty
    EXPECT_EQ(rt::iniRead(file(), "Main", "Height", "d"), "1=2");
    EXPECT_EQ(rt::iniRead(file(), "Main", "Maximize", "d"), "Yes");
}

TEST_F(Ini, NamesMatchWithoutRegardToCase) {
    spit(file(), "[DateRoutines]\nMaximize=No\n");
    EXPECT_EQ(rt::iniRead(file(), "dateroutines", "MAXIMIZE"), "No");
    ASSERT_TRUE(rt::iniWrite(file(), "DATEROUTINES", "maximize", "Yes"));
    EXPECT_EQ(slurp(file()), "[DateRoutines]\nMaximize=Yes\n");  // the file's spelling stays
}

TEST_F(Ini, TextIsUtf8AndNamesFoldTheirCase) {
    // Żółć, and a Greek section spelled with the other sigma
    spit(file(),
         "[\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91\xCE\xA3]\n\xC5\xBB\xC3\xB3\xC5\x82\xC4\x87="
         "\xE7\x8E\x8B\n");
    EXPECT_EQ(rt::iniRead(file(), "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1\xCF\x82",
                          "\xC5\xBC\xC3\x93\xC5\x81\xC4\x86"),
              "\xE7\x8E\x8B");
    // What a caller passes ill-formed is repaired, so the file stays UTF-8.
    ASSERT_TRUE(rt::iniWrite(file(), "Main", "Name", "Zo\xEB"));
    EXPECT_EQ(rt::iniRead(file(), "Main", "Name"), "Zo\xEF\xBF\xBD");
    EXPECT_EQ(rt::iniRead(file(), "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1\xCF\x82",
                          "\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"),
              "\xE7\x8E\x8B");
}

TEST_F(Ini, AnOlderLatin1FileIsReadAsLatin1AndRewrittenInUtf8) {
    const std::string latin1 =
        "; Zo\xEB's placements\n[M\xFCller]\nXPosit=12\nNote=Gr\xFC\xDF"
        "e\n";
    spit(file(), latin1);
    EXPECT_EQ(rt::iniRead(file(), "m\xC3\xBCller", "XPosit"), "12");  // müller
    EXPECT_EQ(rt::iniRead(file(), "M\xC3\x9CLLER", "Note"),
              "Gr\xC3\xBC\xC3\x9F"
              "e");
    // A write that changes nothing leaves the file as it was.
    ASSERT_TRUE(rt::iniWrite(file(), "M\xC3\xBCller", "XPosit", "12"));
    EXPECT_EQ(slurp(file()), latin1);
    // A change writes it all in UTF-8, every character kept.
    ASSERT_TRUE(rt::iniWrite(file(), "M\xC3\xBCller", "XPosit", "13"));
    EXPECT_EQ(slurp(file()),
              "; Zo\xC3\xAB's placements\n[M\xC3\xBCller]\nXPosit=13\nNote=Gr\xC3\xBC\xC3\x9F"
              "e\n");
}

TEST_F(Ini, NewFileGetsTheSectionWithItsKeysInWriteOrder) {
    const std::string nested = (dir_ / "a" / "b" / "VEDIVIR.INI").string();
    const char* const values[] = {"No", "120", "-35", "391", "241"};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(rt::iniWrite(nested, "DateRoutines", kPlacementKeys[i], values[i]));
    EXPECT_EQ(rt::errorCode(), 0);
    EXPECT_EQ(slurp(nested),
              "[DateRoutines]\nMaximize=No\nXPosit=120\nYPosit=-35\nWidth=391\nHeight=241\n");
    ASSERT_TRUE(rt::iniWrite(nested, "Main", "Maximize", "Yes"));
    EXPECT_EQ(slurp(nested),
              "[DateRoutines]\nMaximize=No\nXPosit=120\nYPosit=-35\nWidth=391\nHeight=241\n\n[Main]"
              "\nMaximize=Yes\n");
}

TEST_F(Ini, WriteChangesOnlyItsValueAndKeepsEveryOtherByte) {
    const std::string before =
        "; placement of the windows\r\n"
        "# written by hand\r\n"
        "\r\n"
        "[Foreign]\r\n"
        "Colour = blue\r\n"
        "this line is no key\r\n"
        "[Main]\r\n"
        "Maximize = No   \r\n"
        "; the position\r\n"
        "XPosit=10\r\n"
        "\r\n"
        "[Tail]\r\n"
        "x=1";
    spit(file(), before);
    ASSERT_TRUE(rt::iniWrite(file(), "Main", "Maximize", "Yes"));
    std::string expected = before;
    expected.replace(expected.find("No   "), 5, "Yes");
    EXPECT_EQ(slurp(file()), expected);

    // A missing key goes after the section's last key, before its trailing blank line, with
    // the file's line ending.
    ASSERT_TRUE(rt::iniWrite(file(), "Main", "Width", "391"));
    expected.insert(expected.find("XPosit=10\r\n") + 11, "Width=391\r\n");
    EXPECT_EQ(slurp(file()), expected);

    // The last line had no line break: it gets one before the new key.
    ASSERT_TRUE(rt::iniWrite(file(), "tail", "y", "2"));
    expected += "\r\ny=2\r\n";
    EXPECT_EQ(slurp(file()), expected);
    EXPECT_EQ(rt::iniRead(file(), "Foreign", "Colour"), "blue");
}

TEST_F(Ini, KeyOfASectionWithoutKeysGoesRightAfterItsHeader) {
    spit(file(), "[Empty]\n; nothing yet\n\n[Next]\nk=v\n");
    ASSERT_TRUE(rt::iniWrite(file(), "Empty", "k", "1"));
    EXPECT_EQ(slurp(file()), "[Empty]\nk=1\n; nothing yet\n\n[Next]\nk=v\n");
}

TEST_F(Ini, DuplicateSectionsAndKeysUseTheFirst) {
    spit(file(), "[Main]\nXPosit=1\nXPosit=2\n[Other]\n[main]\nXPosit=3\nYPosit=4\n");
    EXPECT_EQ(rt::iniRead(file(), "Main", "XPosit"), "1");
    EXPECT_EQ(rt::iniRead(file(), "Main", "YPosit"), "4");
    ASSERT_TRUE(rt::iniWrite(file(), "Main", "XPosit", "9"));
    ASSERT_TRUE(rt::iniWrite(file(), "Main", "YPosit", "8"));
    EXPECT_EQ(slurp(file()), "[Main]\nXPosit=9\nXPosit=2\n[Other]\n[main]\nXPosit=3\nYPosit=8\n");
}

TEST_F(Ini, ByteOrderMarkDoesNotHideTheFirstSection) {
    spit(file(), "\xEF\xBB\xBF[Main]\nXPosit=5\n");
    EXPECT_EQ(rt::iniRead(file(), "Main", "XPosit"), "5");
    ASSERT_TRUE(rt::iniWrite(file(), "Main", "XPosit", "6"));
    EXPECT_EQ(slurp(file()), "\xEF\xBB\xBF[Main]\nXPosit=6\n");
    // A key of the headerless section goes after the mark, which stays first.
    ASSERT_TRUE(rt::iniWrite(file(), "", "k", "1"));
    EXPECT_EQ(slurp(file()), "\xEF\xBB\xBFk=1\n[Main]\nXPosit=6\n");
    EXPECT_EQ(rt::iniRead(file(), "Main", "XPosit"), "6");
}

TEST_F(Ini, MalformedTextReadsWhatItCanAndSurvivesAWrite) {
    const std::string junk =
        "[unclosed\n=no key\n]]]\nkey without value\n[Main\nXPosit=4\n[]\n\x01\x02\xff\n";
    spit(file(), junk);
    EXPECT_EQ(rt::iniRead(file(), "Main", "XPosit", "d"), "d");  // "[Main" is no header
    EXPECT_EQ(rt::iniRead(file(), "", "XPosit", "d"), "4");      // keys before any header
    ASSERT_TRUE(rt::iniWrite(file(), "Main", "XPosit", "7"));
    // Kept line for line; its byte 0xFF is no UTF-8, so the file was Latin-1 (a "ÿ").
    const std::string kept = junk.substr(0, junk.size() - 2) + "\xC3\xBF\n";
    EXPECT_EQ(slurp(file()), kept + "\n[Main]\nXPosit=7\n");
    EXPECT_EQ(rt::iniRead(file(), "Main", "XPosit", "d"), "7");
}

TEST_F(Ini, BinaryOrHugeFilesGiveDefaultsAndAreNeverOverwritten) {
    std::string binary = "[Main]\nXPosit=4\n";
    binary += std::string("\0\x7f\x45LF", 5);
    std::string huge = "[Main]\nXPosit=4\n";
    huge += std::string((1 << 20) + 10, 'x');
    for (const std::string& content : {binary, huge}) {
        spit(file(), content);
        EXPECT_EQ(rt::iniRead(file(), "Main", "XPosit", "d"), "d");
        const rt::IniStatus status = rt::iniWrite(file(), "Main", "XPosit", "9");
        EXPECT_FALSE(status);
        EXPECT_NE(status.error, 0);
        EXPECT_FALSE(status.message.empty());
        EXPECT_EQ(slurp(file()), content);
    }
}

// A file refused for good names itself and the reason, so the user can mend it.
TEST_F(Ini, ARefusedFileSaysWhyAndIsLeftAlone) {
    struct Case {
        const char* what;
        std::string content;
        const char* reason;
    };
    const Case cases[] = {
        {"over 1 MiB", "[Main]\nXPosit=4\n" + std::string((1 << 20) + 10, 'x'),
         "larger than 1 MiB"},
        {"binary", std::string("[Main]\nXPosit=4\n\0\x7f", 17), "NUL bytes"},
        {"UTF-16, little-endian", std::string("\xFF\xFE[\0M\0a\0i\0n\0]\0", 14), "UTF-16"},
        {"UTF-16 without NUL bytes", "\xFE\xFF\x4E\x2D\x65\x87", "UTF-16"},
    };
    for (const Case& c : cases) {
        spit(file(), c.content);
        const rt::IniStatus status = rt::iniWrite(file(), "Main", "XPosit", "9");
        EXPECT_FALSE(status) << c.what;
        EXPECT_NE(status.message.find(file()), std::string::npos) << status.message;
        EXPECT_NE(status.message.find(c.reason), std::string::npos) << status.message;
        EXPECT_EQ(status.file, fs::path(file()));
        EXPECT_EQ(slurp(file()), c.content) << c.what;
        EXPECT_EQ(rt::iniRead(file(), "Main", "XPosit", "d"), "d") << c.what;
    }
}

// The date queries of the toolbox answer 0 while the error state holds an error: an INI
// write, failed or not, must leave that state as it found it.
TEST_F(Ini, AWriteLeavesTheRuntimesErrorStateAlone) {
    fs::create_directory(dir_ / "VEDIVIR.INI");
    rt::clearError();
    const rt::IniStatus failed = rt::iniWrite(file(), "Main", "XPosit", "1");
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.message.empty());
    EXPECT_EQ(rt::errorCode(), 0);
    EXPECT_EQ(rt::errorMessage(), "");
    // Nor does a write clear what a text file left there.
    rt::setError(2, "missing");
    EXPECT_FALSE(rt::iniWrite(file(), "Main", "XPosit", "1"));
    EXPECT_TRUE(rt::iniWrite(file("other.ini"), "Main", "XPosit", "1"));
    EXPECT_EQ(rt::errorCode(), 2);
    EXPECT_EQ(rt::errorMessage(), "missing");
    rt::clearError();
}

TEST_F(Ini, SeveralKeysAreSetInOneWrite) {
    const rt::IniEntry placement[] = {{"Maximize", "No"},
                                      {"XPosit", " 120 "},
                                      {"YPosit", "-35"},
                                      {"Width", "391\n[x]"},
                                      {"Height", "241"}};
    // A new file: the section with its keys in the order given, as five writes leave it.
    ASSERT_TRUE(rt::iniWrite(file("one.ini"), "DateRoutines", placement));
    for (const rt::IniEntry& e : placement)
        ASSERT_TRUE(rt::iniWrite(file("five.ini"), "DateRoutines", e.key, e.value));
    EXPECT_EQ(slurp(file("one.ini")),
              "[DateRoutines]\nMaximize=No\nXPosit=120\nYPosit=-35\nWidth=391\nHeight=241\n");
    EXPECT_EQ(slurp(file("one.ini")), slurp(file("five.ini")));

    // An existing file: a key it holds changes in place (names match without regard to
    // case), the others follow the section's last key, and every other byte stays.
    spit(file(),
         "; kept\r\n[Other]\r\nXPosit=1\r\n[dateroutines]\r\nxposit = 7\r\nExtra=kept\r\n\r\n"
         "[Tail]\r\nk=v");
    ASSERT_TRUE(rt::iniWrite(file(), "DateRoutines", placement));
    const std::string after = slurp(file());
    EXPECT_EQ(after,
              "; kept\r\n[Other]\r\nXPosit=1\r\n[dateroutines]\r\nxposit = 120\r\nExtra=kept\r\n"
              "Maximize=No\r\nYPosit=-35\r\nWidth=391\r\nHeight=241\r\n\r\n[Tail]\r\nk=v");

    // One name that could not be read back: nothing at all is written.
    const rt::IniEntry refused[] = {{"Maximize", "Yes"}, {"a=b", "1"}};
    EXPECT_FALSE(rt::iniWrite(file(), "DateRoutines", refused));
    EXPECT_EQ(slurp(file()), after);
}

TEST_F(Ini, SeveralKeysAreReadFromOneReading) {
    spit(file(), "[Other]\nXPosit=1\n[Main]\nxposit = 120 \nWidth=\nMaximize=Yes\n");
    const std::string_view keys[] = {"XPosit", "Width", "Height", "a=b", "MAXIMIZE"};
    const std::vector<std::string> values = rt::iniRead(file(), "main", keys);
    // Each as a read of its own with an empty default gives it.
    EXPECT_EQ(values, (std::vector<std::string>{"120", "", "", "", "Yes"}));
    for (std::size_t k = 0; k < std::size(keys); ++k)
        EXPECT_EQ(values[k], rt::iniRead(file(), "main", keys[k])) << keys[k];
    EXPECT_EQ(rt::iniRead(file(), "Ma]in", keys), std::vector<std::string>(std::size(keys)));
    EXPECT_EQ(rt::iniRead(file("missing.ini"), "Main", keys),
              std::vector<std::string>(std::size(keys)));
}

TEST_F(Ini, AFolderOrAPipeInPlaceOfTheFileIsLeftAlone) {
    fs::create_directory(dir_ / "VEDIVIR.INI");
    EXPECT_EQ(rt::iniRead(file(), "Main", "XPosit", "d"), "d");
    const rt::IniStatus folder = rt::iniWrite(file(), "Main", "XPosit", "1");
    EXPECT_FALSE(folder);
    EXPECT_NE(folder.error, 0);
    EXPECT_TRUE(fs::is_directory(dir_ / "VEDIVIR.INI"));
    // A name that ends in the folder itself: refused before any lock file is made.
    const rt::IniStatus noName = rt::iniWrite(dir_.string() + "/", "Main", "XPosit", "1");
    EXPECT_FALSE(noName);
    EXPECT_EQ(noName.error, EISDIR);
    EXPECT_FALSE(fs::exists(dir_ / ".lock"));
    EXPECT_EQ(rt::iniRead(dir_.string() + "/", "Main", "XPosit", "d"), "d");
    // A NUL byte would cut the name short, to another file.
    spit(file("cut"), "[Main]\nXPosit=5\n");
    const std::string nul = file("cut") + std::string("\0.ini", 5);
    EXPECT_EQ(rt::iniRead(nul, "Main", "XPosit", "d"), "d");
    const rt::IniStatus cut = rt::iniWrite(nul, "Main", "XPosit", "1");
    EXPECT_FALSE(cut);
    EXPECT_EQ(cut.error, EINVAL);
    EXPECT_EQ(slurp(file("cut")), "[Main]\nXPosit=5\n");

    // Opening a FIFO for reading would wait for a writer for ever.
    ASSERT_EQ(::mkfifo(file("pipe.ini").c_str(), 0600), 0);
    EXPECT_EQ(rt::iniRead(file("pipe.ini"), "Main", "XPosit", "d"), "d");
    EXPECT_FALSE(rt::iniWrite(file("pipe.ini"), "Main", "XPosit", "1"));
    EXPECT_TRUE(fs::is_fifo(dir_ / "pipe.ini"));
}

// A file the user cannot read: defaults, and no write that would replace it blindly.
TEST_F(Ini, AnUnreadableFileIsNotReplaced) {
    const std::string content = "[Main]\nXPosit=4\n";
    spit(file(), content);
    ::chmod(file().c_str(), 0);
    // Leave the folder and the lock file open to all, so only the reading can fail.
    ::chmod(dir_.c_str(), 0777);
    spit(file("VEDIVIR.INI.lock"), "");
    ::chmod(file("VEDIVIR.INI.lock").c_str(), 0666);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // root reads anything: check as an ordinary user.
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(10);
        if (rt::iniRead(file(), "Main", "XPosit", "d") != "d") ::_exit(11);
        const rt::IniStatus status = rt::iniWrite(file(), "Main", "XPosit", "9");
        if (status) ::_exit(12);
        if (status.error != EACCES) ::_exit(13);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::chmod(file().c_str(), 0600);
    EXPECT_EQ(slurp(file()), content);
}

// Root (an administrator's session) writing a user's file leaves it the user's.
TEST_F(Ini, AnExistingFileKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to own a file for another user";
    spit(file(), "[Main]\nXPosit=1\n");
    ASSERT_EQ(::chown(file().c_str(), 65534, 65534), 0);
    ::chmod(file().c_str(), 0600);
    ASSERT_TRUE(rt::iniWrite(file(), "Main", "XPosit", "2"));
    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(slurp(file()), "[Main]\nXPosit=2\n");
}

TEST_F(Ini, AValueCannotInjectLines) {
    ASSERT_TRUE(rt::iniWrite(file(), "Main", "XPosit", "12\n[Evil]\nKey=1"));
    ASSERT_TRUE(rt::iniWrite(file(), "Main", "YPosit", "5\r\nZ=1"));
    ASSERT_TRUE(rt::iniWrite(file(), "Main", "Width", std::string("3\0[x]", 5)));
    EXPECT_EQ(slurp(file()), "[Main]\nXPosit=12\nYPosit=5\nWidth=3\n");
    EXPECT_EQ(rt::iniRead(file(), "Evil", "Key", "d"), "d");
}

TEST_F(Ini, NamesThatWouldBreakTheFileAreRefused) {
    spit(file(), "[Main]\n=0\nXPosit=1\n");
    for (const auto& [section, key] :
         std::vector<std::pair<std::string, std::string>>{{"Main", "a=b"},
                                                          {"Main", ""},
                                                          {"Main", "  "},
                                                          {"Main", "x\ny"},
                                                          {"Main", ";c"},
                                                          {"Main", "[S]"},
                                                          {"Ma]in", "k"},
                                                          {"Ma\nin", "k"},
                                                          // a mark first in the file is the file's
                                                          {"", "\xEF\xBB\xBFk"},
                                                          // nor UTF-16's, either way round
                                                          {"", "\xFE\xFF/v"},
                                                          {"", "\xFF\xFEk"},
                                                          {"Main", "\xEF\xBB\xBFXPosit"}}) {
        const rt::IniStatus status = rt::iniWrite(file(), section, key, "1");
        EXPECT_FALSE(status) << section << '/' << key;
        EXPECT_NE(status.error, 0);
        EXPECT_EQ(rt::iniRead(file(), section, key, "d"), "d") << section << '/' << key;
    }
    EXPECT_EQ(slurp(file()), "[Main]\n=0\nXPosit=1\n");
}

TEST_F(Ini, PermissionsAndSymbolicLinksAreKept) {
    spit(file("real.ini"), "[Main]\nXPosit=1\n");
    ::chmod(file("real.ini").c_str(), 0600);
    fs::create_symlink("real.ini", dir_ / "link.ini");
    ASSERT_TRUE(rt::iniWrite(file("link.ini"), "Main", "XPosit", "2"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.ini"));
    EXPECT_EQ(slurp(file("real.ini")), "[Main]\nXPosit=2\n");
    struct stat st {};
    ASSERT_EQ(::stat(file("real.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A chain of links, relative and absolute, leads to the same file and stays a chain.
    fs::create_symlink(dir_ / "link.ini", dir_ / "second.ini");
    fs::create_symlink("second.ini", dir_ / "third.ini");
    ASSERT_TRUE(rt::iniWrite(file("third.ini"), "Main", "XPosit", "3"));
    for (const char* link : {"link.ini", "second.ini", "third.ini"})
        EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;
    EXPECT_EQ(slurp(file("real.ini")), "[Main]\nXPosit=3\n");

    // A loop of links names no file: refused, and the links stay.
    fs::create_symlink("loop-b.ini", dir_ / "loop-a.ini");
    fs::create_symlink("loop-a.ini", dir_ / "loop-b.ini");
    EXPECT_FALSE(rt::iniWrite(file("loop-a.ini"), "Main", "XPosit", "4"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "loop-a.ini") && fs::is_symlink(dir_ / "loop-b.ini"));
}

// Something planted in the lock file's place is neither followed nor created: the write is
// refused with the reason and the file is left as it was.
TEST_F(Ini, ALockFileThatIsNoRegularFileRefusesTheWrite) {
    const struct {
        const char* what;
        int plant;  // 0 a link to a missing file, 1 a link to a file, 2 a FIFO, 3 a folder
        const char* reason;
    } cases[] = {
        {"a link to a missing file", 0, "it is a symbolic link, not followed"},
        {"a link to an existing file", 1, "it is a symbolic link, not followed"},
        {"a FIFO", 2, "it is not a regular file"},
        {"a folder", 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        spit(file(), "[Main]\nXPosit=1\n");
        const fs::path lock = dir_ / "VEDIVIR.INI.lock";
        const fs::path target = dir_ / "elsewhere";
        switch (c.plant) {
            case 0:
                fs::create_symlink(target, lock);
                break;
            case 1:
                spit(target.string(), "kept");
                fs::create_symlink(target, lock);
                break;
            case 2:
                ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
                break;
            default:
                fs::create_directory(lock);
        }
        const rt::IniStatus status = rt::iniWrite(file(), "Main", "XPosit", "2");
        EXPECT_FALSE(status);
        EXPECT_NE(status.message.find("VEDIVIR.INI.lock"), std::string::npos) << status.message;
        if (c.reason) {
            EXPECT_NE(status.message.find(c.reason), std::string::npos) << status.message;
        }
        EXPECT_EQ(slurp(file()), "[Main]\nXPosit=1\n");
        EXPECT_EQ(fs::exists(target), c.plant == 1);
        if (c.plant == 1) {
            EXPECT_EQ(slurp(target.string()), "kept");
        }
    }
    // The lock of a regular file is taken as before.
    fs::remove_all(dir_ / "VEDIVIR.INI.lock");
    EXPECT_TRUE(rt::iniWrite(file(), "Main", "XPosit", "3"));
    EXPECT_EQ(slurp(file()), "[Main]\nXPosit=3\n");
}

// A link whose target lies in a missing folder: no folder is made through it and the write
// is refused; a link into a folder that exists is written through as before.
TEST_F(Ini, NoFolderIsMadeThroughALink) {
    const struct {
        const char* what;
        std::string target;
    } cases[] = {
        {"one missing folder", (dir_ / "missing" / "VEDIVIR.INI").string()},
        {"a missing tree", (dir_ / "a" / "b" / "c" / "VEDIVIR.INI").string()},
        {"relative", "missing/VEDIVIR.INI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir_ / "link.ini");
        fs::create_symlink(c.target, dir_ / "link.ini");
        const rt::IniStatus status = rt::iniWrite(file("link.ini"), "Main", "XPosit", "2");
        EXPECT_FALSE(status);
        EXPECT_EQ(status.error, ENOENT);
        EXPECT_FALSE(fs::exists(dir_ / "missing"));
        EXPECT_FALSE(fs::exists(dir_ / "a"));
        EXPECT_TRUE(fs::is_symlink(dir_ / "link.ini"));
    }
    fs::create_directory(dir_ / "missing");
    ASSERT_TRUE(rt::iniWrite(file("link.ini"), "Main", "XPosit", "2"));
    EXPECT_EQ(slurp((dir_ / "missing" / "VEDIVIR.INI").string()), "[Main]\nXPosit=2\n");
}

class IniPath : public core_test::TempDir {
  protected:
    void SetUp() override {
        TempDir::SetUp();
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        rt::setApplicationFolder("vedivir");
        TempDir::TearDown();
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(IniPath, NameWithoutFolderGoesToTheConfigFolder) {
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    EXPECT_EQ(rt::iniPath("VEDIVIR.INI"), dir_ / "vedivir" / "VEDIVIR.INI");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(rt::iniPath("VEDIVIR.INI"), fs::path("/home/someone/.config/vedivir/VEDIVIR.INI"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(rt::iniPath("VEDIVIR.INI"), fs::path("/home/someone/.config/vedivir/VEDIVIR.INI"));
    rt::setApplicationFolder("other");
    EXPECT_EQ(rt::iniPath("x.ini"), fs::path("/home/someone/.config/other/x.ini"));
    EXPECT_EQ(rt::iniPath("./x.ini"), fs::path("./x.ini"));
    EXPECT_EQ(rt::iniPath("/etc/x.ini"), fs::path("/etc/x.ini"));
}

TEST_F(IniPath, WriteCreatesTheConfigFolder) {
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ASSERT_TRUE(rt::iniWrite("VEDIVIR.INI", "Main", "XPosit", "3"));
    EXPECT_EQ(slurp(dir_ / "config" / "vedivir" / "VEDIVIR.INI"), "[Main]\nXPosit=3\n");
    EXPECT_EQ(rt::iniRead("VEDIVIR.INI", "Main", "XPosit"), "3");
}

void waitForChild(pid_t pid) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

// Two processes writing different sections of one file lose none of each other's keys.
TEST_F(Ini, ConcurrentProcessesLoseNothing) {
    constexpr int kKeys = 200;
    spit(file(), "; shared\n");
    std::vector<pid_t> children;
    for (const char* section : {"Left", "Right"}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0; i < kKeys; ++i)
                if (!rt::iniWrite(file(), section, "k" + std::to_string(i), std::to_string(i * 7)))
                    ::_exit(1);
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) waitForChild(pid);
    for (const char* section : {"Left", "Right"})
        for (int i = 0; i < kKeys; ++i)
            ASSERT_EQ(rt::iniRead(file(), section, "k" + std::to_string(i)), std::to_string(i * 7))
                << section << i;
    const std::string text = slurp(file());
    EXPECT_EQ(text.rfind("; shared\n", 0), 0u);
    // Within a section the keys stand in the order they were written.
    EXPECT_LT(text.find("[Left]\nk0=0\nk1=7\nk2=14\n"), text.size());
}

// Two processes saving different placements into one section at the same moment: the
// section then holds one of the two whole, never keys of both.
TEST_F(Ini, ConcurrentRecordsNeverMix) {
    spit(file(), "; shared\n[Other]\nk=v\n");
    const auto record = [](int who, int round) {
        const std::string n = std::to_string(who * 1000 + round);
        return std::vector<std::string>{who == 1 ? "Yes" : "No", n, n + "1", n + "2", n + "3"};
    };
    for (int round = 0; round < 200; ++round) {
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> children;
        for (const int who : {1, 2}) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(gate[1]);
                char c;
                while (::read(gate[0], &c, 1) < 0 && errno == EINTR) {
                }  // both start when the gate closes
                const std::vector<std::string> values = record(who, round);
                std::vector<rt::IniEntry> entries;
                for (std::size_t k = 0; k < values.size(); ++k)
                    entries.push_back({kPlacementKeys[k], values[k]});
                ::_exit(rt::iniWrite(file(), "Place", entries) ? 0 : 1);
            }
            children.push_back(pid);
        }
        ::close(gate[0]);
        ::close(gate[1]);
        for (const pid_t pid : children) waitForChild(pid);
        std::vector<std::string> stored;
        for (const char* key : kPlacementKeys) stored.push_back(rt::iniRead(file(), "Place", key));
        ASSERT_TRUE(stored == record(1, round) || stored == record(2, round))
            << "round " << round << ": " << stored[0] << ' ' << stored[1] << ' ' << stored[2] << ' '
            << stored[3] << ' ' << stored[4];
    }
    EXPECT_EQ(rt::iniRead(file(), "Other", "k"), "v");
}

// A reader of several keys at once sees one record whole while another process replaces it.
TEST_F(Ini, ARecordReadAtOnceIsNeverMixed) {
    const auto record = [](int n) {
        const std::string v = std::to_string(n);
        return std::vector<std::string>{n % 2 ? "Yes" : "No", v, v + "1", v + "2", v + "3"};
    };
    const auto write = [&](int n) {
        const std::vector<std::string> values = record(n);
        std::vector<rt::IniEntry> entries;
        for (std::size_t k = 0; k < values.size(); ++k)
            entries.push_back({kPlacementKeys[k], values[k]});
        return static_cast<bool>(rt::iniWrite(file(), "Place", entries));
    };
    ASSERT_TRUE(write(0));
    constexpr int kWrites = 300;
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        for (int n = 1; n <= kWrites; ++n)
            if (!write(n)) ::_exit(1);
        ::_exit(0);
    }
    std::vector<std::string_view> keys(std::begin(kPlacementKeys), std::end(kPlacementKeys));
    int reads = 0, status = 0;
    for (bool done = false; !done; ++reads) {
        done = ::waitpid(writer, &status, WNOHANG) == writer;
        const std::vector<std::string> stored = rt::iniRead(file(), "Place", keys);
        const int n = std::atoi(stored[1].c_str());
        ASSERT_EQ(stored, record(n)) << "read " << reads << ": " << stored[0] << ' ' << stored[1]
                                     << ' ' << stored[2] << ' ' << stored[3] << ' ' << stored[4];
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(rt::iniRead(file(), "Place", keys), record(kWrites));
}

TEST_F(Ini, ConcurrentThreadsLoseNothing) {
    constexpr int kThreads = 4, kKeys = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < kKeys; ++i)
                EXPECT_TRUE(
                    rt::iniWrite(file(), "S" + std::to_string(t), "k" + std::to_string(i), "v"));
        });
    }
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kKeys; ++i)
            ASSERT_EQ(rt::iniRead(file(), "S" + std::to_string(t), "k" + std::to_string(i)), "v");
}

// A writer killed at any moment leaves the old file or the new one, whole.
TEST_F(Ini, AKilledWriterNeverLeavesATornFile) {
    std::string head = "; placement\n";
    for (int s = 0; s < 40; ++s) {
        head += "[Window" + std::to_string(s) + "]\n";
        for (const char* key : kPlacementKeys)
            head += std::string(key) + "=" + std::to_string(s * 11) + "\n";
    }
    head += "[Crash]\nCounter=";
    const std::string tail = "\n[Last]\nk=v\n";
    spit(file(), head + "0" + tail);

    std::mt19937 random(12345);
    long last = 0;
    for (int round = 0; round < 60; ++round) {
        // A program of its own, not a fork: see unfaked_child.h.
        const test_support::Child writer =
            test_support::spawnWithoutFaketime(INI_WRITER, {file(), std::to_string(last + 1)});
        ASSERT_GE(writer.pid, 0);
        ASSERT_TRUE(test_support::waitUntilStarted(writer));
        ::usleep(static_cast<useconds_t>(random() % 20000));
        ::kill(writer.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer.pid, &status, 0), writer.pid);
        ::close(writer.out);

        const std::string text = slurp(file());
        ASSERT_GT(text.size(), head.size() + tail.size()) << "round " << round;
        ASSERT_EQ(text.compare(0, head.size(), head), 0) << "round " << round;
        ASSERT_EQ(text.compare(text.size() - tail.size(), tail.size(), tail), 0)
            << "round " << round;
        const std::string counter =
            text.substr(head.size(), text.size() - head.size() - tail.size());
        ASSERT_EQ(counter.find_first_not_of("0123456789"), std::string::npos) << counter;
        const long value = std::stol(counter);
        ASSERT_GE(value, last) << "round " << round;
        last = value;
    }
    EXPECT_GT(last, 0);  // the writers did get through

    // The next write clears what killed writers left behind.
    ASSERT_TRUE(rt::iniWrite(file(), "Crash", "Counter", "done"));
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".VEDIVIR.INI.tmp."), std::string::npos)
            << entry.path();
    EXPECT_EQ(slurp(file()), head + "done" + tail);
}

}  // namespace

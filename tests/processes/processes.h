#pragma once
// Tests that run the toolbox in several processes at once. A test program is its own
// child: processes::run() either runs the tests or, when started by spawn(), the role it was
// started for. Children wait at a start line until go(), so that all of them begin at
// the same moment; a child reports a broken check by its exit code.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace processes {

inline constexpr std::string_view kRoleFlag = "--child-role";

/// What a child does: its arguments after the role's name; returns the exit code.
using Role = std::function<int(const std::vector<std::string>& args)>;

class Children {
  public:
    Children() {
        if (::pipe2(start_, O_CLOEXEC) != 0) std::perror("pipe2");
    }
    ~Children() {
        go();
        for (const pid_t pid : pids_) ::kill(pid, SIGKILL);
        for (const pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
    }
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;

    /// Starts this program again as `role` with `args`; it waits at the start line.
    pid_t spawn(std::string_view role, const std::vector<std::string>& args) {
        std::vector<std::string> argv{"/proc/self/exe", std::string(kRoleFlag), std::string(role)};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, start_[0], STDIN_FILENO);
        pid_t pid = -1;
        const int error =
            posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) {
            ADD_FAILURE() << "posix_spawn: " << std::strerror(error);
            return -1;
        }
        pids_.push_back(pid);
        return pid;
    }

    /// Lets every child waiting at the start line begin.
    void go() {
        if (start_[1] >= 0) ::close(start_[1]);
        start_[1] = -1;
    }

    /// Waits for one child; its exit code, or 128 + the signal that ended it.
    int wait(pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return -1;
        std::erase(pids_, pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    /// The child's exit code (as wait() gives it) once it has ended; std::nullopt while it runs.
    std::optional<int> poll(pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
        std::erase(pids_, pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    int start_[2] = {-1, -1};
    std::vector<pid_t> pids_;
};

/// In a child: waits until the parent's go().
inline void waitForStart() {
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
}

/// The program's main: runs the role a spawned child was started for, or else the tests.
inline int run(int argc, char** argv, const std::map<std::string, Role, std::less<>>& roles) {
    if (argc >= 3 && argv[1] == kRoleFlag) {
        const auto role = roles.find(std::string_view(argv[2]));
        if (role == roles.end()) return 100;
        waitForStart();
        return role->second(std::vector<std::string>(argv + 3, argv + argc));
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace processes

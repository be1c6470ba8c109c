#pragma once
// Helper processes that a test kills at random moments. libfaketime, which a build run
// under a faked date (a reproducibility check) preloads into every process, guards its
// clock and its stat() with a semaphore shared by every process of that run; a process
// killed while it holds it leaves it taken, and every later clock reading or program start
// of the run waits for ever. A fork of the test would carry the preloaded library, so the
// helper is a program started anew without it: what such tests check needs no clock.

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace test_support {

// LD_PRELOAD without libfaketime (its entries are split by blanks or colons).
inline std::string preloadWithoutFaketime(std::string_view preload) {
    std::string kept;
    std::size_t at = 0;
    while (at < preload.size()) {
        const std::size_t end = std::min(preload.find_first_of(": ", at), preload.size());
        const std::string_view entry = preload.substr(at, end - at);
        if (!entry.empty() && entry.find("libfaketime") == std::string_view::npos) {
            if (!kept.empty()) kept += ':';
            kept += entry;
        }
        at = end + 1;
    }
    return kept;
}

// A helper started from `program` with `args`, its standard output a pipe the test reads.
struct Child {
    pid_t pid = -1;
    int out = -1;  // read end of the helper's standard output
};

// Starts the helper with this process's environment, less libfaketime. pid is -1 on failure.
inline Child spawnWithoutFaketime(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "LD_PRELOAD=", 11) == 0) {
            const std::string kept = preloadWithoutFaketime(*e + 11);
            if (!kept.empty()) env.push_back("LD_PRELOAD=" + kept);
        } else {
            env.emplace_back(*e);
        }
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    Child child;
    const int failed =
        ::posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (failed != 0) {
        ::close(pipeFds[0]);
        return {};
    }
    child.out = pipeFds[0];
    return child;
}

// Waits until the helper writes its first byte (it has begun its work); false if it ended.
inline bool waitUntilStarted(const Child& child) {
    char byte = 0;
    return ::read(child.out, &byte, 1) == 1;
}

}  // namespace test_support

// Start-up to the first paint of the main menu, against two floors measured in the same run:
// a plain Qt window with the menu's content (menus, texts, images, status bar, fonts; see
// startup_plain_menu.cpp), the fair floor, and an empty Qt window for reference. Each sample
// is a fresh process, started from here, under the platform QT_QPA_PLATFORM names (offscreen
// when it names none; "xcb" with DISPLAY for a real X server): the time runs from the
// spawn to the first paint the child reports on the monotonic clock, and the peak memory is
// the child's maximum resident set as wait4() reports it. The programs take turns, so drifts
// of the machine hit all alike. Prints medians and ratios.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "count_argument.h"

extern char** environ;

namespace {

struct Sample {
    double ms = 0;
    long maxRssKb = 0;
};

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The platform the programs run on.
std::string platform() {
    const char* named = std::getenv("QT_QPA_PLATFORM");
    return named && *named ? named : "offscreen";
}

bool run(const char* program, const std::string& configHome, Sample& out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env = {"QT_QPA_PLATFORM=" + platform(),
                                    "VEDIVIR_EXIT_AFTER_FIRST_PAINT=1",
                                    "XDG_CONFIG_HOME=" + configHome};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0)
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const long long start = monotonicNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return false;
    }
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    long long painted = 0;
    if (std::sscanf(output.c_str(), "first-paint %lld", &painted) != 1 || !WIFEXITED(status))
        return false;
    out.ms = static_cast<double>(painted - start) / 1e6;
    out.maxRssKb = usage.ru_maxrss;
    return true;
}

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Program {
    const char* label;
    const char* path;
    std::vector<double> ms;
    std::vector<long> kb;
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = bench::countArgument(argc, argv, 15, 1, "runs");
    char folder[] = "/tmp/vedivir-startup-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    // The programs' settings go there; it goes with the run, however the run ends.
    const struct Removed {
        const char* path;
        ~Removed() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removed{folder};

    Program programs[] = {{"empty Qt window", EMPTY_WINDOW_PATH, {}, {}},
                          {"plain Qt menu window", PLAIN_MENU_PATH, {}, {}},
                          {"VEDIVIR main menu", VEDIVIR_PATH, {}, {}}};
    // One run of each first, untimed: it brings the libraries and fonts into the page cache.
    for (const Program& p : programs) {
        Sample warm;
        run(p.path, folder, warm);
    }
    for (int i = 0; i < runs; ++i) {
        for (Program& p : programs) {
            Sample sample;
            if (!run(p.path, folder, sample)) {
                std::fprintf(stderr, "%s did not report its first paint\n", p.label);
                return 1;
            }
            p.ms.push_back(sample.ms);
            p.kb.push_back(sample.maxRssKb);
        }
    }

    std::printf("start-up to first paint, median of %d runs (%s)\n", runs, platform().c_str());
    for (const Program& p : programs) {
        std::printf("  %-22s %8.1f ms   max RSS %7ld KiB\n", p.label, median(p.ms), median(p.kb));
    }
    const Program& menu = programs[2];
    for (const Program* floor : {&programs[1], &programs[0]}) {
        std::printf("  ratio to %-13s %8.2f x    memory  %7.2f x\n",
                    floor == &programs[1] ? "plain menu" : "empty window",
                    median(menu.ms) / median(floor->ms),
                    static_cast<double>(median(menu.kb)) / static_cast<double>(median(floor->kb)));
    }
    return 0;
}

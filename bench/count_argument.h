#pragma once
// The one argument the timing programs take: how many runs. Anything else they do not
// understand is refused with their usage, so that a flag meant for another program (a
// Google Benchmark flag, say) cannot pass for a count of one.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace bench {

/// The count given as the only argument, `fallback` when there is none; ends the program
/// with its usage (and 0 for --help, 2 for anything it does not understand) otherwise.
inline int countArgument(int argc, char** argv, int fallback, int least, const char* what) {
    const auto usage = [&](std::FILE* to) {
        std::fprintf(to, "Usage: %s [%s]\n  %s: a whole number of at least %d (default %d)\n",
                     argv[0], what, what, least, fallback);
    };
    if (argc <= 1) return fallback;
    const std::string_view arg = argv[1];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
        usage(stdout);
        std::exit(0);
    }
    int count = 0;
    const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), count);
    if (argc == 2 && error == std::errc{} && end == arg.data() + arg.size() && count >= least)
        return count;
    std::fprintf(stderr, "%s: not understood:", argv[0]);
    for (int i = 1; i < argc; ++i) std::fprintf(stderr, " %s", argv[i]);
    std::fputc('\n', stderr);
    usage(stderr);
    std::exit(2);
}

}  // namespace bench

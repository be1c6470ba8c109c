/*
 * Ignores SIGXFSZ, so a write past the file-size limit fails with EFBIG instead of ending the
 * process.
 */
#include "runtime/process.h"

#include <csignal>

namespace rt {

void ignoreFileSizeSignal() noexcept {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace rt

#pragma once
// What the runtime asks of the process it runs in, set once by the program entry.

namespace rt {

/// Makes a write past the file-size limit (ulimit -f) fail with EFBIG, reported like a full
/// disk, instead of ending the process with SIGXFSZ and losing what was not yet saved.
void ignoreFileSizeSignal() noexcept;

}  // namespace rt

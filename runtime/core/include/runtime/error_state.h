#pragma once
#include "export.h"  // beside this header, here and installed; first: the C++20 check
/// @file
/// The error state of the runtime: code and message of the last operation that sets it
/// (file and INI operations). Kept per thread, so concurrent callers of the toolbox do not
/// see each other's errors.

#include <string>
#include <string_view>

namespace rt {

namespace detail {
// Constant-initialised and trivial, so a read is one thread-local load wherever it is inlined.
RT_API inline thread_local int errorCodeValue = 0;
}  // namespace detail

/// The code the last operation that sets the error state left on this thread: 0 after a
/// success.
inline int errorCode() noexcept {
    return detail::errorCodeValue;
}
/// The message that goes with errorCode(), empty after a success.
RT_API const std::string& errorMessage() noexcept;
/// Sets this thread's code and message.
RT_API void setError(int code, std::string_view message);
/// Sets this thread's code to 0 and its message to empty.
RT_API void clearError() noexcept;

}  // namespace rt

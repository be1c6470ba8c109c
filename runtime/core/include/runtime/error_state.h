#pragma once
// The error state of the runtime: code and message of the last operation that sets it
// (file and INI operations). Kept per thread, so concurrent callers of the toolbox do not
// see each other's errors.

#include <string>
#include <string_view>

#include "export.h"  // beside this header, here and installed

namespace rt {

namespace detail {
// Constant-initialised and trivial, so a read is one thread-local load wherever it is inlined.
RT_API inline thread_local int errorCodeValue = 0;
}  // namespace detail

inline int errorCode() noexcept {
    return detail::errorCodeValue;
}
RT_API const std::string& errorMessage() noexcept;
RT_API void setError(int code, std::string_view message);
RT_API void clearError() noexcept;

}  // namespace rt

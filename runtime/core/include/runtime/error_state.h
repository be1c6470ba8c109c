#pragma once
// The error state of the runtime: code and message of the last operation that sets it
// (file and INI operations). Kept per thread, so concurrent callers of the toolbox do not
// see each other's errors.

#include <string>
#include <string_view>

namespace rt {

int errorCode() noexcept;
const std::string& errorMessage() noexcept;
void setError(int code, std::string_view message);
void clearError() noexcept;

}  // namespace rt

/*
 * Holds one error message per thread; setting or clearing an error changes the code and this
 * thread's message in one call.
 */
#include "runtime/error_state.h"

namespace rt {
namespace {
thread_local std::string message;
}  // namespace

const std::string& errorMessage() noexcept {
    return message;
}

void setError(int newCode, std::string_view newMessage) {
    detail::errorCodeValue = newCode;
    message.assign(newMessage);
}

void clearError() noexcept {
    detail::errorCodeValue = 0;
    message.clear();
}

}  // namespace rt

#include "runtime/error_state.h"

namespace rt {
namespace {
thread_local int code = 0;
thread_local std::string message;
}  // namespace

int errorCode() noexcept {
    return code;
}
const std::string& errorMessage() noexcept {
    return message;
}

void setError(int newCode, std::string_view newMessage) {
    code = newCode;
    message.assign(newMessage);
}

void clearError() noexcept {
    code = 0;
    message.clear();
}

}  // namespace rt

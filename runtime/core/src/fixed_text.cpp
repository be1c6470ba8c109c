#include "runtime/fixed_text.h"

#include <algorithm>

#include "runtime/unicode.h"

namespace rt {

std::string padded(std::string_view source, std::size_t length) {
    if (isSimpleAscii(source)) {
        // One byte, one character.
        std::string out;
        out.reserve(length);
        out.append(source.substr(0, length));
        out.append(length - out.size(), ' ');
        return out;
    }
    if (isUtf8(source)) return padValid(source, length);
    return padValid(toValidUtf8(source), length);
}

void TextField::assign(std::string_view text) {
    if (isSimpleAscii(text)) {
        // padded()'s first case written in place; memmove, as `text` may lie in the field.
        const std::size_t n = std::min<std::size_t>(text.size(), length_);
        if (n != 0) std::memmove(room_, text.data(), n);  // an empty text may have no data
        std::memset(room_ + n, ' ', length_ - n);
        release();
        data_ = room_;
        size_ = length_;
        return;
    }
    put(padded(text, length_));
}

void TextField::put(std::string_view bytes) {
    if (bytes.size() <= roomBytes_) {
        // memmove: `bytes` may lie in the room already (an assignment to itself).
        if (!bytes.empty()) std::memmove(room_, bytes.data(), bytes.size());
        release();
        data_ = room_;
    } else if (data_ == room_ || bytes.size() > size_) {
        char* const block = new char[bytes.size()];
        std::memcpy(block, bytes.data(), bytes.size());
        release();
        data_ = block;
    } else {
        std::memmove(data_, bytes.data(), bytes.size());
    }
    size_ = static_cast<std::uint32_t>(bytes.size());
}

}  // namespace rt

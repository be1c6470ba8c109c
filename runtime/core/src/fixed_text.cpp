#include "runtime/fixed_text.h"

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

}  // namespace rt

#include "runtime/fixed_text.h"

#include "runtime/unicode.h"

namespace rt {

std::string padded(std::string_view source, std::size_t length) {
    std::string out;
    if (isSimpleAscii(source)) {
        // One byte, one character.
        out.assign(source.substr(0, length));
        out.resize(length, ' ');
        return out;
    }
    out = toValidUtf8(source);
    const CharacterCut cut = cutCharacters(out, length);
    out.resize(cut.bytes);
    out.append(length - cut.characters, ' ');
    return out;
}

}  // namespace rt

// Reading UTF-8 one sequence at a time, for the learner's typing and for echoing arguments.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace veltrano::headless {

struct Utf8Sequence {
    int Code = 0;             // the code point
    std::size_t Length = 0;   // 1 to 4 bytes
};

// The sequence that starts at byte i (i < text.size()): a lead byte of its length followed by
// that many continuation bytes, or nothing when the bytes there start no such sequence.
inline std::optional<Utf8Sequence> Utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3
                             : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    int code = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xc0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3f);
    }
    return Utf8Sequence{code, length};
}

}  // namespace veltrano::headless

// A Windows console takes UTF-16 (WriteConsoleW), whatever its code page: the
// code page 932 text is converted a piece at a time, through a buffer on the
// stack, so that writing needs no memory of its own (the out-of-memory message
// goes this way too).
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/path_split.h"

namespace platform {

// The most bytes of one piece; each byte gives at most one UTF-16 unit.
inline constexpr size_t kConsolePiece = 4096;

// The length of the piece that starts text: at most room bytes (room >= 2),
// ending on a character boundary, so that no double-byte character is parted.
inline size_t consolePieceLength(std::string_view text, size_t room) {
    size_t length = 0;
    while (length < text.size()) {
        bool pair = isCp932LeadByte(static_cast<unsigned char>(text[length])) && length + 1 < text.size() &&
                    isCp932TrailByte(static_cast<unsigned char>(text[length + 1]));
        size_t next = length + (pair ? 2 : 1);
        if (next > room) break;
        length = next;
    }
    return length;
}

#ifdef _WIN32
// The UTF-16 units of one piece (at most room bytes) into units, which has
// room for room of them; how many were written, 0 when the piece is empty.
size_t consoleUnits(std::string_view piece, wchar_t* units, size_t room);
#endif

}  // namespace platform

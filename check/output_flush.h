// Handing a writer's text on while a file's record is being written, so that
// a record of any length needs no more memory for its text than one piece.
#pragma once

#include <cstddef>
#include <string>

// With a flush, out is handed to it whenever it holds kTextFlushSize bytes or
// more; it takes the text and leaves out empty.
using TextFlush = void (*)(std::string& out);
inline constexpr size_t kTextFlushSize = size_t{64} << 10;

inline void flushFull(std::string& out, TextFlush flush) {
    if (flush != nullptr && out.size() >= kTextFlushSize) flush(out);
}

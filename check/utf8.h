// UTF-8 as file names hold it: the one decoder of the writers, and the code
// points that must not reach a reader as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Length of the well-formed UTF-8 sequence at the start of bytes (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF), 0 when there is none;
// codePoint gets its value.
size_t utf8SequenceLength(std::string_view bytes, uint32_t& codePoint);

// Characters that a viewer takes as the end of a line or as a change of the
// writing direction, though they are no C0 control: the C1 controls (U+0085
// ends a line, U+009B begins an escape sequence), the line and paragraph
// separators U+2028 and U+2029, and the bidirectional embeddings, overrides
// and isolates. A name holding one could forge a line or turn a line around.
bool movesTheLine(uint32_t codePoint);

// Names of TIFF tags and field types. An unknown number has the empty name ("",
// never a null view, so it can be copied as it is).
#pragma once

#include <cstdint>
#include <string_view>

std::string_view tagName(uint16_t tag);

// The field type's name; *unitSize gets the size of one value in bytes, 0 for an
// unknown type. unitSize is set on every call.
std::string_view typeName(uint16_t typeCode, unsigned* unitSize);

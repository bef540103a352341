// Names of the codes of Compression (259), PhotometricInterpretation (262) and
// ResolutionUnit (296). A code without a name, or a value count of 0, gives "".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tiff/entry.h"

std::string_view compressionName(uint32_t code, unsigned valueCount);
std::string_view photometricName(uint32_t code, unsigned valueCount);
std::string_view resolutionUnitName(uint32_t code, unsigned valueCount);

// The longest meaning suffix.
inline constexpr size_t kMeaningSuffixRoom = 64;

// The meaning suffix: " / " and the name of the first captured value for the
// three coded tags; nothing for every other tag. Written at out, which has
// kMeaningSuffixRoom; returns the end.
char* putMeaningSuffix(char* out, const reader::CapturedValues& captured, unsigned valueCount, uint16_t tag);

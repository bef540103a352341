// Names of the codes of Compression (259), PhotometricInterpretation (262) and
// ResolutionUnit (296). A code without a name, or a value count of 0, gives "".
#pragma once

#include <cstdint>
#include <string_view>

#include "report/value_text.h"

std::string_view compressionName(uint32_t code, unsigned valueCount);
std::string_view photometricName(uint32_t code, unsigned valueCount);
std::string_view resolutionUnitName(uint32_t code, unsigned valueCount);

// " / " and the name of the first captured value for the three coded tags;
// empty for every other tag. Appended to out.
void appendMeaningSuffix(std::string& out, const CapturedValues& captured, unsigned valueCount, uint16_t tag);
std::string meaningSuffix(const CapturedValues& captured, unsigned valueCount, uint16_t tag);

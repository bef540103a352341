// How much the report shows, chosen on the command line.
#pragma once

#include <cstdint>

enum class OutputMode : int32_t { Default = 0, Short = 1, Normal = 2, Detail = 3, Full = 4 };

// How many values one entry's text lists in a mode; 0 lists them all.
uint32_t dumpLimitFor(OutputMode mode);

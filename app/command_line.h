// The command line: [option] input, where the last of the switches /S /N /D /F wins.
#pragma once

#include <string_view>

#include "tiff/context.h"

inline constexpr int kCommandLineRejected = -3;

// The OutputMode an argument beginning with "/" selects, or -1 when it is no switch.
int optionMode(std::string_view argument);

// True for an argument that is a switch: it begins with "/" and holds no other
// "/". One that does is an absolute path, and so the input.
bool isSwitch(std::string_view argument);

// 0 with the mode and the index of the input argument, or kCommandLineRejected.
int parseArguments(int argc, const char* const* argv, OutputMode* mode, int* inputIndex);

// How many values one entry's text lists in a mode; 0 lists them all.
uint32_t dumpLimitFor(OutputMode mode);

// Seven lines, for the error stream.
std::string_view usageText();

// The command line: [option] input, where the last of the switches /S /N /D /F wins.
#pragma once

#include <string_view>

#include "tiff/output_mode.h"
#include "tiff/status.h"

// kOk with the OutputMode an argument beginning with "/" selects; kFailed when
// it selects none.
int optionMode(std::string_view argument, OutputMode* mode);

// True for an argument that is a switch: it begins with "/" and holds no other
// "/". One that does is an absolute path, and so the input.
bool isSwitch(std::string_view argument);

// kOk with the mode and the index of the input argument; kFailed for a command
// line to reject.
int parseArguments(int argc, const char* const* argv, OutputMode* mode, int* inputIndex);

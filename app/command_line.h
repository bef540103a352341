// The command line: [option] input, where the last of the switches /S /N /D /F wins.
#pragma once

#include <string_view>

#include "tiff/output_mode.h"
#include "tiff/status.h"

// Ok with the OutputMode an argument beginning with "/" selects; Failed when it
// selects none.
StepResult optionMode(std::string_view argument, OutputMode* mode);

// True for an argument that is a switch: it begins with "/" and holds no other
// "/". One that does is an absolute path, and so the input.
bool isSwitch(std::string_view argument);

// Ok with the mode and the index of the input argument; Failed for a command
// line to reject.
StepResult parseArguments(int argc, const char* const* argv, OutputMode* mode, int* inputIndex);

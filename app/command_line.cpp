/*
 * Turns the argument vector into an output mode and the index of the single input. parseArguments
 * sorts each argument with isSwitch, passes the switches to optionMode, and writes its two results
 * only after the whole line is accepted.
 */
#include "app/command_line.h"

StepResult optionMode(std::string_view argument, OutputMode* mode) {
    if (argument.size() < 2 || argument[0] != '/') return StepResult::Failed;
    // Only the second byte counts: /short and /Sxyz both select Short.
    char letter = argument[1];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    switch (letter) {
        case 'S': *mode = OutputMode::Short; return StepResult::Ok;
        case 'N': *mode = OutputMode::Normal; return StepResult::Ok;
        case 'D': *mode = OutputMode::Detail; return StepResult::Ok;
        case 'F': *mode = OutputMode::Full; return StepResult::Ok;
        default: return StepResult::Failed;
    }
}

bool isSwitch(std::string_view argument) {
    // "/tmp/a.tif" has a second slash and is a path; a lone "/" counts as a switch, which
    // optionMode then rejects for its length.
    return !argument.empty() && argument[0] == '/' && argument.find('/', 1) == std::string_view::npos;
}

StepResult parseArguments(int argc, const char* const* argv, OutputMode* mode, int* inputIndex) {
    if (argc < 2) return StepResult::Failed;
    OutputMode current = OutputMode::Default;
    // -1 means no input yet; real indexes start at 1, so a second input is caught by input >= 0.
    int input = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (isSwitch(argument)) {
            if (optionMode(argument, &current) != StepResult::Ok) return StepResult::Failed;
        } else {
            // Anything else is the input, an empty argument and "-S" included.
            if (input >= 0) return StepResult::Failed;
            input = i;
        }
    }
    if (input < 0) return StepResult::Failed;
    *mode = current;
    *inputIndex = input;
    return StepResult::Ok;
}

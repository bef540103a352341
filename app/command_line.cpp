#include "app/command_line.h"

int optionMode(std::string_view argument, OutputMode* mode) {
    if (argument.size() < 2 || argument[0] != '/') return kFailed;
    // Only the second byte counts: /short and /Sxyz both select Short.
    char letter = argument[1];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    switch (letter) {
        case 'S': *mode = OutputMode::Short; return kOk;
        case 'N': *mode = OutputMode::Normal; return kOk;
        case 'D': *mode = OutputMode::Detail; return kOk;
        case 'F': *mode = OutputMode::Full; return kOk;
        default: return kFailed;
    }
}

bool isSwitch(std::string_view argument) {
    return !argument.empty() && argument[0] == '/' && argument.find('/', 1) == std::string_view::npos;
}

int parseArguments(int argc, const char* const* argv, OutputMode* mode, int* inputIndex) {
    if (argc < 2) return kFailed;
    OutputMode current = OutputMode::Default;
    int input = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (isSwitch(argument)) {
            if (optionMode(argument, &current) != kOk) return kFailed;
        } else {
            // Anything else is the input, an empty argument and "-S" included.
            if (input >= 0) return kFailed;
            input = i;
        }
    }
    if (input < 0) return kFailed;
    *mode = current;
    *inputIndex = input;
    return kOk;
}

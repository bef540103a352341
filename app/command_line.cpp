#include "app/command_line.h"

int optionMode(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '/') return -1;
    // Only the second byte counts: /short and /Sxyz both select Short.
    char letter = argument[1];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    switch (letter) {
        case 'S': return static_cast<int>(OutputMode::Short);
        case 'N': return static_cast<int>(OutputMode::Normal);
        case 'D': return static_cast<int>(OutputMode::Detail);
        case 'F': return static_cast<int>(OutputMode::Full);
        default: return -1;
    }
}

bool isSwitch(std::string_view argument) {
    return !argument.empty() && argument[0] == '/' && argument.find('/', 1) == std::string_view::npos;
}

int parseArguments(int argc, const char* const* argv, OutputMode* mode, int* inputIndex) {
    if (argc < 2) return kCommandLineRejected;
    OutputMode current = OutputMode::Default;
    int input = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (isSwitch(argument)) {
            int selected = optionMode(argument);
            if (selected < 0) return kCommandLineRejected;
            current = static_cast<OutputMode>(selected);
        } else {
            // Anything else is the input, an empty argument and "-S" included.
            if (input >= 0) return kCommandLineRejected;
            input = i;
        }
    }
    if (input < 0) return kCommandLineRejected;
    *mode = current;
    *inputIndex = input;
    return 0;
}

uint32_t dumpLimitFor(OutputMode mode) {
    switch (mode) {
        case OutputMode::Short:
        case OutputMode::Detail: return 16;
        case OutputMode::Full: return 0;
        case OutputMode::Default:
        case OutputMode::Normal: break;
    }
    return 1;
}

std::string_view usageText() {
    return "Pagelens  Version 1.0\n"
           " usage: Pagelens [option] input.tif\n"
           "  [option]:\n"
           "    /S : Short\n"
           "    /N : Normal\n"
           "    /D : Detail\n"
           "    /F : Full\n";
}

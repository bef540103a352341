// The fuzz targets. Each takes one fuzz input and returns what went wrong, or an
// empty string; a fault the sanitizers or a checked build catch stops the
// process instead. The libFuzzer programs (fuzz_main.cpp) and the replay of
// fuzz/regressions/ in the test suite call the same functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Byte 0 chooses the mode (its value modulo 5) and whether this is the first
// file of the run (bit 3 clear: the /S heading); the rest is the file image, run
// through the header check, the IFD walk, every entry and the value text; the
// run must end as endingFault() demands.
std::string image(const uint8_t* data, size_t size);

// What the per-file work wrote for one image, and whether it succeeded.
struct ImageRun {
    std::string report;
    std::string errors;
    bool succeeded = false;
};

// The same work on a plain file image in one mode, as the file after fileCount
// others (0: the first file, which writes the /S heading).
ImageRun inspectPlainImage(const uint8_t* image, size_t size, int mode, uint32_t fileCount);

// What is wrong with a run's ending, or an empty string: a file gets at most one
// message, one line, and fails exactly when it gets one.
std::string endingFault(const ImageRun& run);

// A file image (no mode byte) through pagelens-check's structure check and
// every writer: the findings agree however the file is read, every byte is
// accounted for, the JSON line parses.
std::string structureCheck(const uint8_t* data, size_t size);

// Pattern, a 0 byte, name: the wildcard matcher against a plain reference.
std::string wildcardMatch(const uint8_t* data, size_t size);

// A path of any bytes: the parts join back to it, and each keeps its limit.
std::string pathSplit(const uint8_t* data, size_t size);

// Four bytes of value, one of width: every digit writer against snprintf.
std::string digitWriters(const uint8_t* data, size_t size);

// What one input of a target is. It tells tools/fuzz.sh how to seed the target
// and how long to run it: the targets of whole files get three shares of the
// time each, the others one.
enum class Input {
    ModeAndImage,  // a mode byte, then a file image: every plain image, once per mode
    Image,         // a plain file image: the samples and the plain images as they are
    Bytes,         // a format of the target's own: its folder of seeds alone
};

struct Target {
    std::string_view name;  // also the folder of its seeds under fuzz/regressions/
    std::string (*run)(const uint8_t* data, size_t size);
    Input input;
};

// The one list of the targets: the build makes a libFuzzer program of each and
// lists them, with their inputs, for tools/fuzz.sh (one entry a line, as here).
inline constexpr Target kTargets[] = {
    {"image", image, Input::ModeAndImage},
    {"check", structureCheck, Input::Image},
    {"wildcard_match", wildcardMatch, Input::Bytes},
    {"path_split", pathSplit, Input::Bytes},
    {"digit_writers", digitWriters, Input::Bytes},
};

}  // namespace fuzz

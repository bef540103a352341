// Progress on standard error while a batch runs, for a person at a terminal:
// files done of all (when known), files a second, the file being checked, on
// one line redrawn in place at most ten times a second. The line is erased
// before anything else is written where it stands, and at the end, so it never
// ends up in the report; it is shown only where standard error is a terminal,
// unless asked for (--progress) or refused (--no-progress).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "check/messages.h"

using ProgressClock = std::chrono::steady_clock;

struct Progress {
    bool on = false;
    std::optional<uint64_t> total;  // files the batch will report, when known
    uint64_t done = 0;
    TextForm form;
    size_t columns = 80;                // of the terminal; the line stays shorter
    bool eraseBeforeReport = false;     // the report goes to the same terminal
    ProgressClock::time_point start{};
    ProgressClock::time_point drawnAt{};
    size_t drawnColumns = 0;            // of the line on the terminal now; 0: none
};

// Minimum time between two drawings of the line.
inline constexpr std::chrono::milliseconds kProgressInterval{100};

void startProgress(Progress& progress, ProgressClock::time_point now);
// Before a file is checked: the line with its name, when it is time to draw.
void progressBefore(Progress& progress, const std::string& name, ProgressClock::time_point now);
void progressAfter(Progress& progress);
// While the folders are walked to count their files: the count so far and the
// name just counted, when it is time to draw.
void progressCounting(Progress& progress, uint64_t counted, const std::string& name, ProgressClock::time_point now);
// Takes the line off the terminal, if it is on it.
void eraseProgress(Progress& progress);

// The line, cut to fit columns - 1 columns: the name loses its start first,
// "..." in its place. perSecond is shown to a tenth.
std::string progressLine(uint64_t done, std::optional<uint64_t> total, double perSecond, const std::string& name,
                         TextForm form, size_t columns);
std::string countingLine(uint64_t counted, const std::string& name, TextForm form, size_t columns);

// The columns a text takes on a terminal in form's encoding: a double-byte
// character of code page 932, and a wide (East Asian) character of UTF-8,
// take two.
size_t textColumns(std::string_view text, TextEncoding encoding);

// Hand-made inputs for the HTML report writer, the same for the program that
// writes sample reports and for the tests that look at them.
#pragma once

#include <cstdint>
#include <string_view>

#include "check/html_report.h"

namespace html_samples {

// The small file drawn in a browser: 1000 bytes on a 1000-pixel bar, so that a
// byte is a pixel. Its last strip runs over the ImageDescription value, and 100
// bytes between the strips belong to nothing.
inline constexpr uint64_t kLayoutSize = 1000;

struct SampleRange {
    uint64_t start;
    uint64_t end;
};

inline constexpr SampleRange kLayoutHeader{0, 8};
inline constexpr SampleRange kLayoutIfd{8, 134};
inline constexpr SampleRange kLayoutFirstStrip{200, 600};
inline constexpr SampleRange kLayoutGap{600, 700};
inline constexpr SampleRange kLayoutOverlap{880, 940};

// Writes the file section of the sample of that name, false when there is none:
//   "layout"     the small file above
//   "million"    a million strips, each followed by two bytes of padding
//   "small-ifd"  a 2 GiB file of one strip and a 20-byte IFD after it
//   "odd-names"  unreadable files whose names are not plain UTF-8 text
bool writeSample(HtmlReport& report, std::string_view name);

}  // namespace html_samples

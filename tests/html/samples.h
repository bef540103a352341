// Hand-made inputs for the HTML report writer, and the TIFF file whose report
// the layout sample is: the writer's tests and the tests of pagelens-check
// --html draw the same file.
#pragma once

#include <cstdint>
#include <string_view>

#include "check/html_report.h"
#include "support/tiff_builder.h"

namespace html_samples {

// The small file drawn in a browser: 1000 bytes on a 1000-pixel bar, so that a
// byte is a pixel. Its last strip runs over the ImageDescription value, and 100
// bytes between the strips belong to nothing. The IFD's 13 entries end at 170,
// and its values fill the bytes up to the first strip.
inline constexpr uint64_t kLayoutSize = 1000;

struct SampleRange {
    uint64_t start;
    uint64_t end;
};

inline constexpr SampleRange kLayoutHeader{0, 8};
inline constexpr SampleRange kLayoutIfd{8, 170};
inline constexpr SampleRange kLayoutFirstStrip{200, 600};
inline constexpr SampleRange kLayoutGap{600, 700};
inline constexpr SampleRange kLayoutOverlap{880, 940};
inline constexpr const char* kLayoutName = "scans/2024-03/invoice_0001.tif";

// The layout file as a TIFF: 40 x 16 gray, strips of 10 and 6 rows.
Bytes layoutTiff();

// Writes the file section of the sample of that name, false when there is none:
//   "layout"     the small file above
//   "million"    a million strips, each followed by two bytes of padding
//   "small-ifd"  a 2 GiB file of one strip and a 20-byte IFD after it
//   "odd-names"  unreadable files whose names are not plain UTF-8 text
bool writeSample(HtmlReport& report, std::string_view name);

}  // namespace html_samples

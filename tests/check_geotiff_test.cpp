// The geotiff profile: a GeoKeyDirectory broken one way in each file, built by
// code, and the geokey-* lines it gives.
#include <gtest/gtest.h>

#include "support/check_defects.h"
#include "support/run_check.h"

namespace {

using namespace defects;

// The TIFF field type of a 16-bit unsigned value, which the directory's entry is written with.
constexpr uint16_t kShort = 3;

// One row of the table. The keys go in as raw numbers, so a row can hold a header or an entry that
// contradicts the rest.
struct GeoCase {
    const char* what;
    std::vector<uint64_t> keys;  // the GeoKeyDirectory's SHORTs; empty: no directory
    const char* lines;           // the geokey-* lines, after "NAME: "
};

TEST(CheckGeotiff, EachDefectOfTheKeyDirectoryIsNamed) {
    // The keys are a header of four values (version, revision, minor revision, number of keys),
    // then four per key: ID, location, count, value or offset. So 3 keys need 4 + 3 * 4 = 16
    // values. A broken value is reported at its own offset: with the directory at 0xc6, the key
    // count lies at 0xcc, the second key at 0xc6 + 16 = 0xd6 and the third at 0xde.
    const GeoCase cases[] = {
        {"sound", {1, 1, 0, 3, 1024, 0, 1, 2, 1025, 0, 1, 1, 1026, 34737, 7, 0}, ""},
        {"no directory", {}, "error geokey-missing @0x8 IFD0 GeoKeyDirectory(34735) something a GeoTIFF needs is missing: "
                             "GeoKeyDirectory (34735)\n"},
        {"version", {1, 2, 0, 2, 1024, 0, 1, 2, 1025, 0, 1, 1},
         "error geokey-directory @0xc6 IFD0 GeoKeyDirectory(34735) the GeoKeyDirectory is broken: "
         "version 1.2.0, not 1.1.0 or 1.1.1\n"},
        {"more keys than values", {1, 1, 0, 3, 1024, 0, 1, 2, 1025, 0, 1, 1},
         "error geokey-directory @0xcc IFD0 GeoKeyDirectory(34735) the GeoKeyDirectory is broken: "
         "3 keys need 16 values; the tag has 12\n"},
        {"not sorted", {1, 1, 0, 2, 1025, 0, 1, 1, 1024, 0, 1, 2},
         "error geokey-directory @0xd6 IFD0 GeoKeyDirectory(34735) the GeoKeyDirectory is broken: "
         "key 1024 after key 1025: not sorted\n"},
        {"repeated", {1, 1, 0, 3, 1024, 0, 1, 2, 1025, 0, 1, 1, 1025, 0, 1, 1},
         "error geokey-directory @0xde IFD0 GeoKeyDirectory(34735) the GeoKeyDirectory is broken: "
         "key 1025 after key 1025: repeated\n"},
        {"into a missing tag", {1, 1, 0, 3, 1024, 0, 1, 2, 1025, 0, 1, 1, 2057, 34736, 1, 0},
         "error geokey-directory @0xde IFD0 GeoKeyDirectory(34735) the GeoKeyDirectory is broken: "
         "key 2057 points into GeoDoubleParams, which is missing\n"},
        {"past the ASCII", {1, 1, 0, 3, 1024, 0, 1, 2, 1025, 0, 1, 1, 1026, 34737, 7, 2},
         "error geokey-directory @0xde IFD0 GeoKeyDirectory(34735) the GeoKeyDirectory is broken: "
         "key 1026 takes values 2 to 9 of GeoAsciiParams, which has 8\n"},
        {"unknown location", {1, 1, 0, 2, 1024, 0, 1, 2, 1025, 5, 1, 1},
         "error geokey-directory @0xd6 IFD0 GeoKeyDirectory(34735) the GeoKeyDirectory is broken: "
         "key 1025 has location 5, not 0, 34736 or 34737\n"},
        {"no raster type", {1, 1, 0, 1, 1024, 0, 1, 2},
         "error geokey-missing @0x9a IFD0 GeoKeyDirectory(34735) something a GeoTIFF needs is missing: GTRasterType (1025)\n"},
    };
    TempDir dir;
    for (const GeoCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Built afresh for each row, so that no tag set for one row is left in the next.
        CheckImage image = soundGray(Order::II, false);
        if (!c.keys.empty()) {
            setEntry(image, numbers(Order::II, 34735, kShort, c.keys));
            // Seven characters and the closing NUL make the 8 values of GeoAsciiParams: 7 from
            // offset 0 fit, 7 from offset 2 would end at 9. Tag 34736 is not set here, which the
            // row for key 2057 relies on.
            setEntry(image, text(34737, "WGS 84|"));
        }
        dir.write("g.tif", build(image));
        RunResult run = runCheckTool({"--profile=geotiff", "g.tif"}, dir.path);
        std::string lines;
        for (size_t at = 0; at < run.out.size();) {
            // One past the newline, so each line kept ends as the expected text does.
            size_t end = run.out.find('\n', at) + 1;
            std::string line = run.out.substr(at, end - at);
            // Findings with other IDs, the verdict and the total are passed over; only the geokey
            // lines are compared.
            if (line.starts_with("g.tif: ") && line.find(" geokey-") != std::string::npos) {
                lines += line.substr(std::string("g.tif: ").size());
            }
            at = end;
        }
        EXPECT_EQ(lines, c.lines);
        // Each geokey line expected above is an error, hence status 1. The sound row must give 0,
        // so an error under another ID, though filtered out of the lines, would still fail there.
        EXPECT_EQ(run.status, lines.empty() ? 0 : 1);
    }
}

}  // namespace

// Writes the sample files bundled under samples/: small, valid TIFF files that
// show each part of the report, all but one without their image data. Run
// again after changing the builder.
#include <cstdio>
#include <fstream>
#include <string>

#include "support/tiff_builder.h"

namespace {

void save(const std::string& directory, const std::string& name, const Bytes& bytes) {
    std::ofstream(directory + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A two-page bilevel fax as a gateway writes it: Group 4, 200 dpi, "MM".
Bytes faxTwoPages() {
    Order o = Order::MM;
    auto page = [o](uint16_t length, uint32_t strip) {
        return Ifd{{longsEntry(o, 254, {2}), shortsEntry(o, 256, {1728}), shortsEntry(o, 257, {length}),
                    shortsEntry(o, 258, {1}), shortsEntry(o, 259, {4}), shortsEntry(o, 262, {0}),
                    longsEntry(o, 273, {strip}), shortsEntry(o, 277, {1}), longsEntry(o, 278, {length}),
                    longsEntry(o, 279, {0}), rationalsEntry(o, 282, {{200, 1}}),
                    rationalsEntry(o, 283, {{200, 1}}), shortsEntry(o, 296, {2})},
                   std::nullopt};
    };
    return buildTiff(o, {page(2200, 0), page(1100, 0)});
}

// An 8-bit RGB scan in twenty strips, "II", with text fields.
Bytes rgbScan() {
    Order o = Order::II;
    std::vector<uint32_t> offsets, counts;
    for (uint32_t i = 0; i < 20; ++i) {
        offsets.push_back(256 + 8192 * i);
        counts.push_back(8192);
    }
    std::string software = "Pagelens sample builder";
    Bytes text(software.begin(), software.end());
    text.push_back(0);
    return buildTiff(o, {{{shortsEntry(o, 256, {640}), shortsEntry(o, 257, {480}), shortsEntry(o, 258, {8, 8, 8}),
                           shortsEntry(o, 259, {5}), shortsEntry(o, 262, {2}), longsEntry(o, 273, offsets),
                           shortsEntry(o, 277, {3}), longsEntry(o, 278, {24}), longsEntry(o, 279, counts),
                           rationalsEntry(o, 282, {{72, 1}}), rationalsEntry(o, 283, {{72, 1}}),
                           shortsEntry(o, 284, {1}), shortsEntry(o, 296, {2}), bytesEntry(305, 2, text),
                           shortsEntry(o, 317, {2})},
                          std::nullopt}});
}

// One entry of every field type, and a few codes without a name.
Bytes everyFieldType() {
    Order o = Order::MM;
    Bytes bytes;
    for (int i = 0; i < 20; ++i) bytes.push_back(static_cast<uint8_t>(i * 13));
    return buildTiff(o, {{{bytesEntry(33432, 2, {'(', 'c', ')', 0}), bytesEntry(262, 1, {1}),
                           bytesEntry(700, 6, {0xff, 0x80}), bytesEntry(701, 7, bytes),
                           shortsEntry(o, 259, {32773}), shortsEntry(o, 702, {0xffff, 1}, 8),
                           longsEntry(o, 703, {0xfffffffe}, 9), longsEntry(o, 704, {0x3f800000}, 11),
                           rationalsEntry(o, 282, {{300, 1}, {600, 2}}), rationalsEntry(o, 705, {{1, 3}}, 10),
                           quadsEntry(o, 706, 12, {0x3ff0000000000000ull}), shortsEntry(o, 296, {3}),
                           rawEntry(707, 13, 5, 0)},
                          std::nullopt}});
}

// The one complete sample: an 8-bit gray scan at 300 dpi, "II", with its
// uncompressed image data (a ramp, dark to light across each row) in one strip
// right after the IFD's values. pagelens-check finds nothing to report in it.
Bytes grayScan() {
    Order o = Order::II;
    constexpr uint16_t kWidth = 64, kLength = 32;
    auto ifd = [o](uint32_t strip) {
        return Ifd{{shortsEntry(o, 256, {kWidth}), shortsEntry(o, 257, {kLength}), shortsEntry(o, 258, {8}),
                    shortsEntry(o, 259, {1}), shortsEntry(o, 262, {1}), longsEntry(o, 273, {strip}),
                    shortsEntry(o, 277, {1}), shortsEntry(o, 278, {kLength}),
                    longsEntry(o, 279, {kWidth * kLength}), rationalsEntry(o, 282, {{300, 1}}),
                    rationalsEntry(o, 283, {{300, 1}}), shortsEntry(o, 296, {2})},
                   std::nullopt};
    };
    // The strip offset is a value in the entry itself, so the layout before the
    // strip does not depend on it.
    Bytes file = buildTiff(o, {ifd(0)});
    file = buildTiff(o, {ifd(static_cast<uint32_t>(file.size()))});
    for (uint16_t row = 0; row < kLength; ++row) {
        for (uint16_t column = 0; column < kWidth; ++column) file.push_back(static_cast<uint8_t>(column * 4));
    }
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_samples DIRECTORY\n");
        return 2;
    }
    std::string directory = argv[1];
    save(directory, "fax_two_pages.tif", faxTwoPages());
    save(directory, "rgb_scan.tif", rgbScan());
    save(directory, "every_field_type.tif", everyFieldType());
    save(directory, "gray_scan.tif", grayScan());
    return 0;
}

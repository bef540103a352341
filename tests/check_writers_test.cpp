// Files as real writers make them (libtiff's tools, Pillow, tifffile,
// ImageMagick), written at test time: pagelens-check finds no error in any of
// them and no warning but the ones known to be right, since a false alarm is a
// fault. Unreferenced padding (an info) is allowed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "support/run_check.h"

namespace {

// Each test fills one record with shell commands and expectations and hands it to a single shared
// routine. That routine probes for the writer, runs its script in a temporary directory, gathers
// the resulting files and puts them all through one run of the checker. The report is then judged
// line by line, with warnings matched against the record's patterns. Files expected to be BigTIFF
// get a second run each, read as JSON. Adding a writer therefore takes a new record and no new
// checking code.
struct Writer {
    const char* name;
    std::string probe;    // a command that succeeds when the writer can be had
    std::string write;    // writes the files, each named *.tif
    // Each name must be one that the write script produces, since it is passed to the checker as
    // it stands.
    std::vector<std::string> bigTiffs = {};  // files that must be read as BigTIFF
    // A warning is accepted when any one pattern matches it; with the default empty list, every
    // warning fails the test.
    std::vector<std::string> knownWarnings = {};  // patterns of whole report lines
};

// The known, right warnings, for the files named (a pattern of names without
// ".tif"): a file written without a dpi has no resolution, which the image
// needs; tifffile writes a value once for all the pages of a series.
std::string noResolution(const std::string& files) {
    // The first ")" inside the raw string is text: it closes the group opened before the names.
    // Without that group, the "|" in "rgb|jpeg" would split the whole pattern, and "rgb" alone
    // would be one alternative.
    return "(" + files + R"()\.tif: warning tag-missing @0x[0-9a-f]+ IFD[0-9]+ [XY]Resolution\(28[23]\) .*)";
}

std::string sharedBetweenPages(const std::string& files) {
    // The first directory number cannot be 0, so the warning must stand at a later page, such as
    // IFD2 sharing with IFD0.
    return "(" + files + R"()\.tif: warning data-shared @0x[0-9a-f]+ IFD[1-9][0-9]* \w+\([0-9]+\) .* <> IFD[0-9]+ .*)";
}

bool isKnown(const Writer& writer, const std::string& line) {
    // The match covers the whole line, so a pattern for "rgb" does not excuse the same warning in
    // "other_rgb.tif".
    return std::any_of(writer.knownWarnings.begin(), writer.knownWarnings.end(),
                       [&](const std::string& pattern) { return std::regex_match(line, std::regex(pattern)); });
}

void checkEveryFileWritten(const Writer& writer) {
    TempDir dir;
    std::string output;
    // Skipping returns from this function only, so a test should have nothing after its call that
    // relies on the files.
    if (!shellIn(dir.path, writer.probe, output)) {
        GTEST_SKIP() << writer.name << " is not available (tools/setup.sh installs it): " << output;
    }
    ASSERT_TRUE(shellIn(dir.path, writer.write, output)) << output;
    std::string names;
    // Listing the directory also picks up names that a tool chooses itself, as tiffsplit does, and
    // leaves out inputs such as in.ppm.
    ASSERT_TRUE(shellIn(dir.path, "ls *.tif", names));
    std::vector<std::string> files;
    std::istringstream list(names);
    for (std::string name; std::getline(list, name);) files.push_back(name);
    ASSERT_GE(files.size(), 3u) << names;

    RunResult run = runCheckTool(files, dir.path);
    EXPECT_EQ(run.status, 0) << run.out;
    std::istringstream lines(run.out);
    // Counting verdicts guards against silence: a run that stopped early would print no error line
    // and could pass the checks in the loop.
    size_t verdicts = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find(": error "), std::string::npos) << line;
        bool warning = line.find(": warning ") != std::string::npos;
        EXPECT_TRUE(!warning || isKnown(writer, line)) << "a warning not known to be right: " << line;
        if (line.find(": verdict=") != std::string::npos) ++verdicts;
    }
    EXPECT_EQ(verdicts, files.size());
    // A writer that fell back to classic TIFF would still give a valid file, so the format is
    // checked separately.
    for (const std::string& name : writer.bigTiffs) {
        RunResult json = runCheckTool({"--json", name}, dir.path);
        EXPECT_NE(json.out.find("\"bigTiff\":true,"), std::string::npos) << json.out.substr(0, 200);
    }
}

// The pixel data must fill the image exactly: 120 * 90 * 3 = 32400 bytes, which is 256 * 126 +
// 144. The doubled backslash leaves "\n" for Python to turn into the newline that ends the header.
const std::string kPpm = PAGELENS_PYTHON " -c \"import sys; sys.stdout.buffer.write(b'P6 120 90 255\\n' + bytes(range(256)) * 126 + bytes(144))\" > in.ppm";

TEST(CheckWriters, LibtiffToolsWriteNoError) {
    // The commands are chained with "&&", so one failing tool fails the test. The sizes leave
    // partial pieces at the edges: 120 by 90 pixels in 32 by 32 tiles needs 4 by 3 tiles, and
    // strips of 7 rows leave 6 rows for the last.
    checkEveryFileWritten({"libtiff's tools", "command -v tiffcp && command -v raw2tiff && command -v ppm2tiff",
                           kPpm + " && ppm2tiff in.ppm base.tif && tiffcp -c none base.tif none.tif"
                                  " && tiffcp -c lzw -p separate base.tif lzw_planes.tif"
                                  " && tiffcp -c zip -t -w 32 -l 32 base.tif zip_tiles.tif"
                                  " && tiffcp -c packbits -r 7 base.tif packbits.tif"
                                  " && tiffcp -c jpeg -r 16 base.tif jpeg.tif && tiffcp -8 base.tif big.tif"
                                  " && tiffcp -8 -t base.tif big_tiles.tif && tiffcp none.tif lzw_planes.tif pages.tif"
                                  " && tiffsplit pages.tif split_ && tiffcrop -U px -z 1,1,60,40 base.tif crop.tif"
                                  " && head -c 30000 /dev/zero > raw.bin && raw2tiff -w 100 -l 100 raw.bin raw.tif",
                           {"big.tif", "big_tiles.tif"},
                           {noResolution(".*")}});  // none of them is given a dpi
}

TEST(CheckWriters, PillowWritesNoError) {
    // The raw string ends at the first ")" followed by a double quote, so the script keeps to
    // single quotes. Only lzw.tif is given a dpi, and it is left out of the pattern so that a
    // resolution warning there fails.
    checkEveryFileWritten({"Pillow", PAGELENS_PYTHON " -c 'import PIL'", PAGELENS_PYTHON R"( - <<'EOF'
from PIL import Image
rgb = Image.new('RGB', (200, 150), (10, 200, 30))
rgb.save('rgb.tif')
rgb.save('lzw.tif', compression='tiff_lzw', dpi=(300, 300))
rgb.save('jpeg.tif', compression='jpeg')
rgb.save('deflate.tif', compression='tiff_adobe_deflate')
Image.new('1', (200, 150)).save('g4.tif', compression='group4')
Image.new('L', (200, 150)).save('pages.tif', save_all=True, append_images=[Image.new('L', (100, 50))])
Image.new('I;16', (50, 40)).save('gray16.tif')
Image.new('CMYK', (30, 20)).save('cmyk.tif')
Image.new('P', (40, 30)).save('palette.tif')
Image.new('RGBA', (40, 30)).save('rgba.tif')
Image.new('LA', (40, 30)).save('gray_alpha.tif')
EOF)",
                           {},
                           {noResolution("rgb|jpeg|deflate|g4|pages|gray16|cmyk|palette|rgba|gray_alpha")}});
}

TEST(CheckWriters, TifffileWritesNoErrorBigTiffIncluded) {
    // The two writes after subifds=2 become the reduced images of the first, 150 by 100 and 75 by
    // 50 rows by columns, so that count and the writes must change together. Sharing is accepted
    // in series.tif alone, not in pages.tif, whose pages come from separate writes.
    checkEveryFileWritten({"tifffile", PAGELENS_PYTHON " -c 'import tifffile, numpy'", PAGELENS_PYTHON R"( - <<'EOF'
import numpy, tifffile
a = (numpy.arange(300 * 200 * 3) % 251).astype('uint8').reshape(300, 200, 3)
tifffile.imwrite('plain.tif', a)
tifffile.imwrite('tiled.tif', a, tile=(64, 64))
tifffile.imwrite('big.tif', a, bigtiff=True)
tifffile.imwrite('big_tiled.tif', a, bigtiff=True, tile=(32, 32), compression='zlib')
tifffile.imwrite('planes.tif', a.transpose(2, 0, 1), photometric='rgb', planarconfig='separate')
tifffile.imwrite('float.tif', numpy.zeros((20, 30), 'float32'))
with tifffile.TiffWriter('pages.tif') as w:
    for i in range(3):
        w.write(a[..., 0], resolution=(300, 300))
tifffile.imwrite('series.tif', numpy.stack([a[..., 0]] * 4), photometric='minisblack', resolution=(300, 300))
with tifffile.TiffWriter('subifds.tif', bigtiff=True) as w:
    w.write(a, subifds=2)
    w.write(a[::2, ::2], subfiletype=1)
    w.write(a[::4, ::4], subfiletype=1)
tifffile.imwrite('rgba.tif', numpy.zeros((30, 20, 4), 'uint8'), photometric='rgb', extrasamples=['unassalpha'])
tifffile.imwrite('predicted.tif', a, compression='zlib', predictor=True)
tifffile.imwrite('palette.tif', a[..., 0], photometric='palette', colormap=numpy.zeros((3, 256), 'uint16'))
EOF)",
                           {"big.tif", "big_tiled.tif", "subifds.tif"},
                           {sharedBetweenPages("series")}});
}

TEST(CheckWriters, ImageMagickWritesNoError) {
    // The 64 by 48 image in 32 by 32 tiles takes 2 by 2, the lower ones only half filled. No
    // command sets a density, hence the pattern for all names.
    checkEveryFileWritten({"ImageMagick", "command -v convert",
                           "convert -size 64x48 xc:red rgb.tif && convert -size 64x48 xc:red -compress LZW lzw.tif"
                           " && convert -size 64x48 gradient: -compress JPEG jpeg.tif"
                           " && convert -size 64x48 xc:red -compress Zip -define tiff:tile-geometry=32x32 tiles.tif"
                           " && convert -size 64x48 xc:red xc:blue pages.tif"
                           " && convert -size 64x48 xc:white -monochrome -compress Group4 g4.tif"
                           " && convert -size 64x48 xc:gray -depth 16 gray16.tif"
                           " && convert -size 64x48 xc:red -type Palette palette.tif"
                           " && convert -size 64x48 xc:red -alpha on -channel A -evaluate set 50% rgba.tif"
                           " && convert -size 64x48 gradient: -compress LZW -define tiff:predictor=2 predicted.tif",
                           {},
                           {noResolution(".*")}});
}

}  // namespace

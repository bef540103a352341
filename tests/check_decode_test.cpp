// Decoding, on damaged copies of real writers' files: libtiff's tools and
// Pillow write an image in each compression, in strips and in tiles; the test
// damages one strip or tile of each copy (a flipped byte, a zeroed tail, a
// zeroed block, a stream cut short by its byte count) and expects
// data-corrupt or data-short exactly where the table says, which is where
// `tiffinfo -D` fails: the test runs tiffinfo on every copy and holds the
// table to it, so that the checker and libtiff's own reader cannot drift apart.
// The Windows build decodes the same files under wine against the same table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "decode/decode.h"
#include "support/check_defects.h"
#include "support/run_check.h"
#include "tiff/structure_walk.h"

namespace {

namespace fs = std::filesystem;

// The real writers' files come from tests/decode_fixtures.sh (SETS are its
// sets). Linux tests run it with Debian's tools; Windows builds have none of
// those writers under wine, so the build ran it, and each test copies its files.
#ifdef _WIN32
bool writersAvailable(const std::string&, std::string& why) {
#ifdef PAGELENS_DECODE_FIXTURES
    if (fs::is_directory(PAGELENS_DECODE_FIXTURES)) return true;
    why = "the build's decode fixtures are not reachable from here: " PAGELENS_DECODE_FIXTURES;
#else
    why = "this build wrote no decode fixtures: libtiff's tools or Pillow were missing when it was configured";
#endif
    return false;
}

bool writeFixtures(const std::string& dir, const std::string&, std::string& output) {
#ifdef PAGELENS_DECODE_FIXTURES
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(PAGELENS_DECODE_FIXTURES, error)) {
        if (!fs::copy_file(entry.path(), fs::path(dir) / entry.path().filename(), error)) break;
    }
    output = error.message();
    return !error;
#else
    output = dir;
    return false;
#endif
}
#else
bool writersAvailable(const std::string& sets, std::string& why) {
    std::string needs = "command -v tiffcp && command -v ppm2tiff && command -v tiffinfo";
    if (sets.find("pillow") != std::string::npos) needs += " && " PAGELENS_PYTHON " -c 'import PIL'";
    if (shellIn(".", needs, why)) return true;
    why = "libtiff's tools or Pillow are not available (tools/setup.sh installs them): " + why;
    return false;
}

bool writeFixtures(const std::string& dir, const std::string& sets, std::string& output) {
    return shellIn(dir, "sh '" PAGELENS_SOURCE_ROOT "/tests/decode_fixtures.sh' '" PAGELENS_PYTHON "' " + sets, output);
}
#endif

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t load(const std::string& b, uint64_t at, unsigned size) {
    uint32_t value = 0;
    for (unsigned i = size; i-- > 0;) value = (value << 8) | static_cast<uint8_t>(b.at(at + i));
    return value;
}

// IFD0's strips or tiles of a little-endian classic TIFF, as these writers make them.
struct Pieces {
    bool tiled = false;
    std::vector<uint64_t> offsets, counts;
    uint64_t countsAt = 0;  // where the byte counts lie
    unsigned countSize = 4;
};

Pieces piecesOf(const std::string& file) {
    Pieces pieces;
    EXPECT_EQ(file.substr(0, 4), std::string("II*\0", 4));
    uint64_t ifd = load(file, 4, 4);
    uint32_t entries = load(file, ifd, 2);
    for (uint32_t i = 0; i < entries; ++i) {
        uint64_t entry = ifd + 2 + 12 * i;
        uint32_t tag = load(file, entry, 2), type = load(file, entry + 2, 2), count = load(file, entry + 4, 4);
        if (tag != 273 && tag != 279 && tag != 324 && tag != 325) continue;
        unsigned size = type == 3 ? 2 : 4;
        uint64_t at = count * size <= 4 ? entry + 8 : load(file, entry + 8, 4);
        std::vector<uint64_t>& values = tag == 273 || tag == 324 ? pieces.offsets : pieces.counts;
        for (uint32_t k = 0; k < count; ++k) values.push_back(load(file, at + uint64_t{k} * size, size));
        if (tag == 279 || tag == 325) {
            pieces.countsAt = at;
            pieces.countSize = size;
        }
        pieces.tiled = tag >= 324;
    }
    EXPECT_EQ(pieces.offsets.size(), pieces.counts.size());
    return pieces;
}

enum class Damage { FlippedByte, ZeroedTail, ZeroedBlock, CutShort };
constexpr const char* kDamageNames[] = {"a flipped byte", "a zeroed tail", "a zeroed block", "a stream cut short"};

// Damages piece k: inverts its middle byte; zeroes its last 40%; zeroes up to
// 4 KiB from a third in; or halves its byte count, the bytes left in place.
std::string damaged(std::string file, const Pieces& pieces, size_t k, Damage damage) {
    uint64_t start = pieces.offsets[k], size = pieces.counts[k];
    switch (damage) {
        case Damage::FlippedByte: file[start + size / 2] = static_cast<char>(~file[start + size / 2]); break;
        case Damage::ZeroedTail:
            std::fill_n(file.begin() + static_cast<long>(start + size * 6 / 10), size - size * 6 / 10, '\0');
            break;
        case Damage::ZeroedBlock:
            std::fill_n(file.begin() + static_cast<long>(start + size / 3), std::min<uint64_t>(4096, size / 3), '\0');
            break;
        case Damage::CutShort:
            for (unsigned i = 0; i < pieces.countSize; ++i) {
                file[pieces.countsAt + k * pieces.countSize + i] = static_cast<char>((size / 2) >> (8 * i));
            }
            break;
    }
    return file;
}

// What `tiffinfo -D` says of a file, on standard error: errors (its lines
// without "Warning"), and warnings that the data ran out.
struct TiffinfoSays {
    bool decodes = true;  // tiffinfo decodes this layout at all
    bool error = false;
    bool ranOut = false;
    std::string text;
};

#ifndef _WIN32  // Windows builds have no tiffinfo: the Linux run holds the tables to it
TiffinfoSays tiffinfo(const std::string& dir, const std::string& name) {
    TiffinfoSays says;
    shellIn(dir, "tiffinfo -D " + name + " 2>&1 >/dev/null", says.text);
    std::istringstream lines(says.text);
    for (std::string line; std::getline(lines, line);) {
        // tiffinfo's own refusal of subsampled JPEG tiles: it reads none of them.
        if (line.find("Cannot display data") != std::string::npos) says.decodes = false;
        else if (line.find("Warning") == std::string::npos) says.error = true;
        for (const char* ranOut : {"Premature EOF", "Premature end of JPEG file", "premature end of data segment",
                                   "lack of data"}) {
            if (line.find(ranOut) != std::string::npos) says.ranOut = true;
        }
    }
    return says;
}
#endif

// The decode findings of a text report: "ID @0xOFFSET IFD TAG", then the
// strip or tile number its message gives.
std::vector<std::string> decodeFindings(const std::string& report) {
    static const std::regex finding(
        R"(: error (data-corrupt|data-short) (@0x[0-9a-f]+ IFD0 \w+\(\d+\)) .*strip or tile (\d+)\b.*)");
    std::vector<std::string> found;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, finding)) {
            found.push_back(match[1].str() + " " + match[2].str() + " " + match[3].str());
        }
    }
    return found;
}

std::string hex(uint64_t value) {
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
}

// An uncompressed strip cut short is strip-short, and its image is not handed to the decoder.
constexpr const char* kNotDecoded = "not decoded";

struct DecodeCase {
    const char* file;
    Damage damage;
    // data-corrupt, data-short, "" where libtiff decodes the damaged stream, or kNotDecoded
    const char* expected;
};

// Decodes each damaged copy, expecting the table's finding at the damaged
// piece (the second, or the only one) and nothing else; holds the table to
// tiffinfo -D: an error or a warning that the data ran out there means a
// finding, data-corrupt means an error there, and no finding means neither.
void expectDamageFound(const std::string& dir, const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " with " + kDamageNames[static_cast<int>(c.damage)]);
        std::string sound = readWhole(dir + "/" + c.file);
        ASSERT_FALSE(sound.empty());
        Pieces pieces = piecesOf(sound);
        ASSERT_FALSE(pieces.offsets.empty());
        size_t k = std::min<size_t>(1, pieces.offsets.size() - 1);
        std::ofstream(dir + "/damaged.tif", std::ios::binary) << damaged(sound, pieces, k, c.damage);

        const bool handedOver = std::string(c.expected) != kNotDecoded;
        const std::string expected = handedOver ? c.expected : "";
#ifdef _WIN32
        const TiffinfoSays says;
#else
        TiffinfoSays says = tiffinfo(dir, "damaged.tif");
        if (says.decodes && handedOver) {
            if (says.error || says.ranOut) {
                EXPECT_NE(expected, "") << "tiffinfo -D fails:\n" << says.text;
            }
            if (expected == "data-corrupt") {
                EXPECT_TRUE(says.error) << "tiffinfo -D has no error:\n" << says.text;
            }
            if (expected.empty()) {
                EXPECT_FALSE(says.error || says.ranOut) << says.text;
            }
        }
#endif
        RunResult run = runCheckTool({"damaged.tif"}, dir);
        std::vector<std::string> want;
        if (!expected.empty()) {
            want.push_back(expected + " @0x" + hex(pieces.offsets[k]) + " IFD0 " +
                           (pieces.tiled ? "TileOffsets(324) " : "StripOffsets(273) ") + std::to_string(k));
        }
        EXPECT_EQ(decodeFindings(run.out), want) << run.out << "tiffinfo -D:\n" << says.text;
        EXPECT_EQ(run.err, "");
        RunResult json = runCheckTool({"--json", "damaged.tif"}, dir);
        const size_t n = pieces.offsets.size(), failed = expected.empty() ? 0 : 1;
        const std::string counts = handedOver ? "\"decode\":{\"decoded\":" + std::to_string(n - failed) +
                                                    ",\"failed\":" + std::to_string(failed) + ",\"notDecoded\":0}"
                                              : "\"decode\":{\"decoded\":0,\"failed\":0,\"notDecoded\":" +
                                                    std::to_string(n) + "}";
        EXPECT_NE(json.out.find(counts),
                  std::string::npos)
            << json.out.substr(json.out.find("\"decode\""));
    }
}

// The copies as written decode in full, without a finding about their data.
void expectSoundFilesDecode(const std::string& dir, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Pieces pieces = piecesOf(readWhole(dir + "/" + file));
        RunResult run = runCheckTool({"--json", file}, dir);
        EXPECT_NE(run.out.find("\"decode\":{\"decoded\":" + std::to_string(pieces.offsets.size()) +
                               ",\"failed\":0,\"notDecoded\":0}"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(run.out.find("\"id\":\"data-"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("decode-unsupported"), std::string::npos) << run.out;
    }
}

using enum Damage;

TEST(CheckDecode, DamageInLibtiffToolsFilesIsFoundWhereTiffinfoFails) {
    if (!decoderBuilt()) GTEST_SKIP() << "this build decodes nothing";
    TempDir dir;
    std::string output;
    if (!writersAvailable("libtiff", output)) GTEST_SKIP() << output;
    ASSERT_TRUE(writeFixtures(dir.path, "libtiff", output)) << output;
    // Where no finding is expected, libtiff decodes the damaged stream (a flip
    // inside literal data, zeros where a stored block or a fax page takes
    // them). The G3 strips marked * fail in libtiff without a message, where
    // the data ends (a lost line end is sought to the end of the strip):
    // tiffinfo -D prints nothing of it, the checker says data-short.
    std::vector<DecodeCase> cases = {
        {"s_none.tif", FlippedByte, ""}, {"s_none.tif", ZeroedTail, ""},
        {"s_none.tif", ZeroedBlock, ""}, {"s_none.tif", CutShort, kNotDecoded},
        {"s_lzw.tif", FlippedByte, ""}, {"s_lzw.tif", ZeroedTail, "data-corrupt"},
        {"s_lzw.tif", ZeroedBlock, "data-corrupt"}, {"s_lzw.tif", CutShort, "data-short"},
        {"s_zip.tif", FlippedByte, "data-corrupt"}, {"s_zip.tif", ZeroedTail, ""},
        {"s_zip.tif", ZeroedBlock, ""}, {"s_zip.tif", CutShort, "data-corrupt"},
        {"s_packbits.tif", FlippedByte, "data-short"}, {"s_packbits.tif", ZeroedTail, "data-short"},
        {"s_packbits.tif", ZeroedBlock, ""}, {"s_packbits.tif", CutShort, "data-short"},
        {"s_jpeg.tif", FlippedByte, ""}, {"s_jpeg.tif", ZeroedTail, "data-short"},
        {"s_jpeg.tif", ZeroedBlock, "data-short"}, {"s_jpeg.tif", CutShort, "data-short"},
        {"s_zstd.tif", FlippedByte, ""}, {"s_zstd.tif", ZeroedTail, "data-corrupt"},
        {"s_zstd.tif", ZeroedBlock, "data-corrupt"}, {"s_zstd.tif", CutShort, "data-short"},
        {"s_lzma.tif", FlippedByte, "data-corrupt"}, {"s_lzma.tif", ZeroedTail, "data-corrupt"},
        {"s_lzma.tif", ZeroedBlock, "data-corrupt"}, {"s_lzma.tif", CutShort, "data-short"},
        {"s_webp.tif", FlippedByte, ""}, {"s_webp.tif", ZeroedTail, ""},
        {"s_webp.tif", ZeroedBlock, ""}, {"s_webp.tif", CutShort, "data-corrupt"},
        {"s_g3.tif", FlippedByte, "data-short"}, {"s_g3.tif", ZeroedTail, "data-short"},       // * *
        {"s_g3.tif", ZeroedBlock, "data-short"}, {"s_g3.tif", CutShort, "data-short"},         // * *
        {"s_g32d.tif", FlippedByte, ""}, {"s_g32d.tif", ZeroedTail, "data-short"},             //   *
        {"s_g32d.tif", ZeroedBlock, "data-short"}, {"s_g32d.tif", CutShort, "data-short"},     // * *
        {"s_g4.tif", FlippedByte, "data-corrupt"}, {"s_g4.tif", ZeroedTail, ""},
        {"s_g4.tif", ZeroedBlock, "data-corrupt"}, {"s_g4.tif", CutShort, "data-short"},
        {"t_none.tif", FlippedByte, ""}, {"t_none.tif", CutShort, kNotDecoded},
        {"t_lzw.tif", FlippedByte, ""}, {"t_lzw.tif", ZeroedTail, "data-corrupt"},
        {"t_lzw.tif", ZeroedBlock, "data-short"}, {"t_lzw.tif", CutShort, "data-short"},
        {"t_zip.tif", FlippedByte, ""}, {"t_zip.tif", ZeroedTail, ""},
        {"t_zip.tif", ZeroedBlock, ""}, {"t_zip.tif", CutShort, "data-corrupt"},
        {"t_packbits.tif", FlippedByte, ""}, {"t_packbits.tif", ZeroedTail, "data-short"},
        {"t_packbits.tif", ZeroedBlock, ""}, {"t_packbits.tif", CutShort, "data-short"},
        // tiffinfo -D reads no subsampled JPEG tile; libjpeg warns of a data
        // segment ended early (a flip makes a marker), or of the file's end.
        {"t_jpeg.tif", FlippedByte, "data-short"}, {"t_jpeg.tif", ZeroedTail, "data-short"},
        {"t_jpeg.tif", ZeroedBlock, "data-short"}, {"t_jpeg.tif", CutShort, "data-short"},
        {"t_zstd.tif", FlippedByte, ""}, {"t_zstd.tif", ZeroedTail, "data-corrupt"},
        {"t_zstd.tif", ZeroedBlock, "data-corrupt"}, {"t_zstd.tif", CutShort, "data-short"},
        {"t_lzma.tif", FlippedByte, "data-corrupt"}, {"t_lzma.tif", ZeroedTail, "data-corrupt"},
        {"t_lzma.tif", ZeroedBlock, "data-corrupt"}, {"t_lzma.tif", CutShort, "data-short"},
        {"t_webp.tif", FlippedByte, "data-corrupt"}, {"t_webp.tif", ZeroedTail, ""},
        {"t_webp.tif", ZeroedBlock, ""}, {"t_webp.tif", CutShort, "data-corrupt"},
        {"t_g4.tif", FlippedByte, "data-corrupt"}, {"t_g4.tif", ZeroedTail, "data-corrupt"},
        {"t_g4.tif", ZeroedBlock, ""}, {"t_g4.tif", CutShort, "data-short"},
    };
    expectDamageFound(dir.path, cases);
    expectSoundFilesDecode(dir.path, {"s_none.tif", "s_lzw.tif", "s_zip.tif", "s_packbits.tif", "s_jpeg.tif",
                                      "s_zstd.tif", "s_lzma.tif", "s_webp.tif", "s_g3.tif", "s_g32d.tif", "s_g4.tif",
                                      "t_none.tif", "t_lzw.tif", "t_zip.tif", "t_packbits.tif", "t_jpeg.tif",
                                      "t_zstd.tif", "t_lzma.tif", "t_webp.tif", "t_g4.tif"});
}

TEST(CheckDecode, DamageInPillowFilesIsFoundWhereTiffinfoFails) {
    if (!decoderBuilt()) GTEST_SKIP() << "this build decodes nothing";
    TempDir dir;
    std::string output;
    if (!writersAvailable("pillow", output)) GTEST_SKIP() << output;
    ASSERT_TRUE(writeFixtures(dir.path, "pillow", output)) << output;
    std::vector<DecodeCase> cases = {
        {"p_lzw.tif", FlippedByte, ""}, {"p_lzw.tif", ZeroedTail, "data-corrupt"},
        {"p_lzw.tif", ZeroedBlock, "data-corrupt"}, {"p_lzw.tif", CutShort, "data-short"},
        {"p_deflate.tif", FlippedByte, "data-corrupt"}, {"p_deflate.tif", ZeroedTail, ""},
        {"p_deflate.tif", ZeroedBlock, ""}, {"p_deflate.tif", CutShort, "data-corrupt"},
        {"p_packbits.tif", FlippedByte, ""}, {"p_packbits.tif", ZeroedTail, "data-short"},
        {"p_packbits.tif", ZeroedBlock, "data-short"}, {"p_packbits.tif", CutShort, "data-short"},
        {"p_jpeg.tif", FlippedByte, "data-short"}, {"p_jpeg.tif", ZeroedTail, "data-short"},
        {"p_jpeg.tif", ZeroedBlock, "data-short"}, {"p_jpeg.tif", CutShort, "data-short"},
        {"p_g4.tif", FlippedByte, "data-corrupt"}, {"p_g4.tif", ZeroedTail, "data-corrupt"},
        {"p_g4.tif", ZeroedBlock, "data-corrupt"}, {"p_g4.tif", CutShort, ""},
    };
    expectDamageFound(dir.path, cases);
    expectSoundFilesDecode(dir.path, {"p_lzw.tif", "p_deflate.tif", "p_packbits.tif", "p_jpeg.tif", "p_g4.tif"});
}

// Debian's libtiff decodes JBIG; the Windows build leaves JBIG-KIT out (its
// licence would bind the whole program), so there the image is decode-unsupported.
TEST(CheckDecode, JbigIsDecodedWhereLibtiffHasJbigKit) {
    TempDir dir;
    std::string output;
    if (!writersAvailable("libtiff", output)) GTEST_SKIP() << output;
    ASSERT_TRUE(writeFixtures(dir.path, "libtiff", output)) << output;
    RunResult run = runCheckTool({"s_jbig.tif"}, dir.path);
    RunResult json = runCheckTool({"--json", "s_jbig.tif"}, dir.path);
#ifdef _WIN32
    EXPECT_NE(run.out.find("s_jbig.tif: info decode-unsupported @0x"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" IFD0 Compression(259) compression 34661 is not decoded here (1 strips or tiles not "
                           "decoded)\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(json.out.find("\"decode\":{\"decoded\":0,\"failed\":0,\"notDecoded\":1}"), std::string::npos) << json.out;
#else
    EXPECT_EQ(run.out.find("decode-unsupported"), std::string::npos) << run.out;
    EXPECT_NE(json.out.find("\"decode\":{\"decoded\":1,\"failed\":0,\"notDecoded\":0}"), std::string::npos) << json.out;
#endif
    EXPECT_EQ(run.err, "");
}

#ifndef _WIN32
// LERC is decoded by a C++ library that libtiff brings when it is opened, with
// the C++ runtime that library needs, beside the one linked into the checker:
// a sound tile decodes, a damaged one is data-corrupt with LERC's reason.
TEST(CheckDecode, LercDecodesBesideTheCheckersOwnRuntime) {
    if (!decoderBuilt()) GTEST_SKIP() << "this build decodes nothing";
    TempDir dir;
    std::string output;
    if (!shellIn(dir.path,
                 "gdal_create -q -of GTiff -outsize 64 64 -bands 1 -burn 7 plain.tif && "
                 "gdal_translate -q -co COMPRESS=LERC -co TILED=YES plain.tif lerc.tif",
                 output)) {
        GTEST_SKIP() << "GDAL does not write LERC here (tools/setup.sh installs gdal-bin): " << output;
    }
    std::string sound = readWhole(dir.path + "/lerc.tif");
    std::ofstream(dir.path + "/damaged.tif", std::ios::binary)
        << damaged(sound, piecesOf(sound), 0, Damage::FlippedByte);
    RunResult run = runCheckTool({"--json", "lerc.tif"}, dir.path);
    EXPECT_NE(run.out.find("\"decode\":{\"decoded\":1,\"failed\":0,\"notDecoded\":0}"), std::string::npos) << run.out;
    RunResult bad = runCheckTool({"damaged.tif"}, dir.path);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("damaged.tif: error data-corrupt @0x"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("LERC"), std::string::npos) << bad.out;
    EXPECT_EQ(run.err + bad.err, "");
}
#endif

// --no-decode leaves the data alone: a damaged stream passes, and every
// strip counts as not decoded.
TEST(CheckDecode, NoDecodeChecksTheStructureOnly) {
    if (!decoderBuilt()) GTEST_SKIP() << "this build decodes nothing";
    TempDir dir;
    std::string output;
    if (!writersAvailable("libtiff", output)) GTEST_SKIP() << output;
    ASSERT_TRUE(writeFixtures(dir.path, "libtiff", output)) << output;
    std::string sound = readWhole(dir.path + "/s_lzma.tif");
    Pieces pieces = piecesOf(sound);
    std::ofstream(dir.path + "/damaged.tif", std::ios::binary) << damaged(sound, pieces, 3, FlippedByte);
    RunResult decoded = runCheckTool({"damaged.tif"}, dir.path);
    EXPECT_EQ(decoded.status, 1);
    EXPECT_EQ(findingIds(decoded.out), (std::vector<std::string>{"tag-missing", "tag-missing", "data-corrupt"}))
        << decoded.out;
    RunResult skipped = runCheckTool({"--no-decode", "damaged.tif"}, dir.path);
    EXPECT_EQ(skipped.status, 0);
    EXPECT_EQ(findingIds(skipped.out), (std::vector<std::string>{"tag-missing", "tag-missing"})) << skipped.out;
    RunResult json = runCheckTool({"--no-decode", "--json", "damaged.tif"}, dir.path);
    EXPECT_NE(json.out.find("\"decode\":{\"decoded\":0,\"failed\":0,\"notDecoded\":8}"), std::string::npos)
        << json.out;
}

// A strip that decodes to more than the memory budget is decoded row by row
// (JPEG's is not decoded: memory-budget), with the same findings; the budget
// is small here so that the strip can be.
struct BudgetRun {
    StructureFacts facts;
    DecodeTally tally;
};

BudgetRun decodeWithBudget(const std::string& file, uint64_t budget) {
    BudgetRun run;
    FileBytes bytes;
    bytes.size = file.size();
    bytes.whole = reinterpret_cast<const uint8_t*>(file.data());
    CheckSettings settings;
    settings.memoryBudget = budget;
    DecodeBuffers buffers;
    checkStructure(bytes, settings, run.facts);
    decodeImages(bytes, settings, run.facts, run.tally, buffers);
    return run;
}

std::vector<std::string> idsOf(const StructureFacts& facts) {
    std::vector<std::string> ids;
    for (const Finding& finding : facts.findings) {
        if (finding.id != FindingId::TagMissing && finding.id != FindingId::BytesUnused) {
            ids.emplace_back(findingRow(finding.id).name);
        }
    }
    return ids;
}

TEST(CheckDecode, AStripOverTheBudgetIsDecodedRowByRow) {
    if (!decoderBuilt()) GTEST_SKIP() << "this build decodes nothing";
    TempDir dir;
    std::string output;
    if (!writersAvailable("one-strip", output)) GTEST_SKIP() << output;
    // One strip of 384 x 512 RGB: 589,824 bytes, over a budget of 256 KiB.
    ASSERT_TRUE(writeFixtures(dir.path, "one-strip", output)) << output;
    constexpr uint64_t kBudget = 256 << 10;
    std::string sound = readWhole(dir.path + "/one_lzw.tif");
    BudgetRun whole = decodeWithBudget(sound, kBudget);
    EXPECT_EQ(idsOf(whole.facts), std::vector<std::string>{});
    EXPECT_EQ(whole.tally.decoded, 1u);

    Pieces pieces = piecesOf(sound);
    ASSERT_EQ(pieces.offsets.size(), 1u);
    BudgetRun broken = decodeWithBudget(damaged(sound, pieces, 0, ZeroedTail), kBudget);
    ASSERT_EQ(idsOf(broken.facts), std::vector<std::string>{"data-corrupt"});
    const Finding& finding = broken.facts.findings.back();
    EXPECT_EQ(finding.offset, pieces.offsets[0]);
    EXPECT_EQ(finding.detail[1], 384u * 3 * 512);
    // Whole rows, the most that decode before the zeros.
    EXPECT_EQ(finding.detail[2] % (384 * 3), 0u);
    EXPECT_GT(finding.detail[2], 0u);
    EXPECT_LT(finding.detail[2], finding.detail[1]);
    EXPECT_EQ(broken.tally.failed, 1u);

    BudgetRun jpeg = decodeWithBudget(readWhole(dir.path + "/one_jpeg.tif"), kBudget);
    EXPECT_EQ(idsOf(jpeg.facts), std::vector<std::string>{"memory-budget"});
    EXPECT_EQ(jpeg.tally.notDecoded, 1u);
}

// A build without libtiff decodes nothing: a compressed image is
// decode-unsupported, an uncompressed one counts as decoded. Linux builds need
// libtiff; this runs in a Windows build configured without the libraries of
// tools/windows_codecs.sh (cmake --preset windows alone).
TEST(CheckDecode, WithoutADecoderACompressedImageIsUnsupported) {
    if (decoderBuilt()) GTEST_SKIP() << "this build decodes";
    TempDir dir;
    dir.write("packbits.tif", defects::packBitsRunningOut());
    dir.write("gray.tif", defects::soundFile());
    RunResult run = runCheckTool({"packbits.tif", "gray.tif"}, dir.path);
    EXPECT_EQ(run.out,
              "packbits.tif: info decode-unsupported @0x8 IFD0 Compression(259) compression 32773 is not decoded "
              "here (1 strips or tiles not decoded)\n"
              "packbits.tif: verdict=ok errors=0 warnings=0 infos=1\n"
              "gray.tif: verdict=ok errors=0 warnings=0 infos=0\n"
              "total: 2 files, 2 ok, 0 with warnings, 0 with errors, 0 unreadable\n");
    EXPECT_EQ(run.status, 0);
    RunResult json = runCheckTool({"--json", "packbits.tif", "gray.tif"}, dir.path);
    EXPECT_NE(json.out.find("\"decode\":{\"decoded\":0,\"failed\":0,\"notDecoded\":1}"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"decode\":{\"decoded\":1,\"failed\":0,\"notDecoded\":0}"), std::string::npos) << json.out;
}

}  // namespace

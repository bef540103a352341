// pagelens-check's policy files (--policy) and profiles (--profile,
// --show-profile), end to end: the findings a rule makes, with the value found
// and the rule's place; policies refused before any file is read; and the
// archivist's rule as a policy against the same rule in jq over --json, on
// files from real writers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/check_defects.h"
#include "support/run_check.h"

namespace {

using namespace defects;

constexpr uint16_t kShort = 3, kRational = 5;

// An 8 x 4 gray image at 72 dpi, uncompressed, with a Software field.
Bytes grayWithSoftware() {
    CheckImage image = soundGray(Order::II, false);
    setEntry(image, text(305, "scanner 2.1"));
    return build(image);
}

TEST(CheckPolicy, RulesNameTheValueAndTheirLine) {
    TempDir dir;
    dir.write("gray.tif", grayWithSoftware());
    CheckImage big = soundGray(Order::MM, true);
    setEntry(big, numbers(Order::MM, 282, kRational, {600, 2}));
    setEntry(big, numbers(Order::MM, 283, kRational, {301, 1}));
    setEntry(big, numbers(Order::MM, 259, kShort, {5}));
    setEntry(big, numbers(Order::MM, 296, kShort, {2}));
    dir.write("big.tif", build(big));
    dir.write("p.toml",
              "# RGB or gray, 300 dpi, no Software\n"
              "[file]\n"
              "bigtiff = false\n"
              "max-size = 250\n"
              "[image]\n"
              "compression = [1, [4, 5]]\n"
              "photometric = [2]\n"
              "[fields]\n"
              "XResolution = { min = 300, types = [\"RATIONAL\"] }\n"
              "YResolution.max = 300.5\n"
              "Software = { forbidden = true }\n"
              "296 = { required = true }\n");
    // big.tif's strip is not LZW, only its field says so: the fields alone are judged.
    RunResult run = runCheckTool({"--no-decode", "--policy=p.toml", "gray.tif", "big.tif"}, dir.path);
    EXPECT_EQ(run.out,
              "gray.tif: error policy-forbidden @0x9a IFD0 Software(305) something the policy forbids is present: "
              "p.toml:11: fields.Software.forbidden = true\n"
              "gray.tif: error policy-value @0x76 IFD0 XResolution(282) the value does not meet the policy: "
              "72/1 (p.toml:9: fields.XResolution.min = 300)\n"
              "gray.tif: error policy-value @0x3a IFD0 PhotometricInterpretation(262) the value does not meet the policy: "
              "1 (p.toml:7: image.photometric = [2])\n"
              "gray.tif: verdict=errors errors=3 warnings=0 infos=0\n"
              "big.tif: error policy-value @0xe0 IFD0 YResolution(283) the value does not meet the policy: "
              "301/1 (p.toml:10: fields.YResolution.max = 300.5)\n"
              "big.tif: error policy-value @0x68 IFD0 PhotometricInterpretation(262) the value does not meet the policy: "
              "1 (p.toml:7: image.photometric = [2])\n"
              "big.tif: error policy-forbidden @0x0 - - something the policy forbids is present: p.toml:3: file.bigtiff = false\n"
              "big.tif: error policy-value @0x0 - - the value does not meet the policy: 304 (p.toml:4: file.max-size = 250)\n"
              "big.tif: verdict=errors errors=4 warnings=0 infos=0\n"
              "total: 2 files, 0 ok, 0 with warnings, 2 with errors, 0 unreadable; "
              "IDs in most files: policy-forbidden=2, policy-value=2\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);
}

struct MistakeCase {
    const char* policy;
    const char* message;
};

// A policy with a mistake stops the run before any file is read: nothing on
// standard output, the file, line and reason on standard error, status 2.
TEST(CheckPolicy, MistakesStopTheRunWithFileAndLine) {
    TempDir dir;
    dir.write("gray.tif", grayWithSoftware());
    const MistakeCase cases[] = {
        {"[image]\ncompresion = [1]\n", "p.toml:2: unknown key 'compresion' in [image]"},
        {"[fields]\nXResolutio = { min = 1 }\n", "p.toml:2: 'XResolutio' is no tag name or number from 0 to 65535"},
        {"[fields]\n70000 = { required = true }\n", "p.toml:2: '70000' is no tag name or number from 0 to 65535"},
        {"[fields]\nXResolution = { min = \"300\" }\n", "p.toml:2: 'fields.XResolution.min' takes a number"},
        {"[fields]\nXResolution = { values = [[300, 1]] }\n",
         "p.toml:2: a range of 'fields.XResolution.values' is [min, max], min not above max"},
        {"[fields]\nXResolution = { types = [\"RATIO\"] }\n",
         "p.toml:2: 'RATIO' is no field type (SHORT, LONG, RATIONAL, ...)"},
        {"[fields]\nSoftware = { forbidden = 1 }\n", "p.toml:2: 'fields.Software.forbidden' takes true or false"},
        {"[file]\n\nmax-size = -1\n", "p.toml:3: 'file.max-size' takes a number of bytes"},
        {"[image]\nlayout = \"stripes\"\n", "p.toml:2: 'image.layout' takes \"strips\" or \"tiles\""},
        {"[severity]\nignore = [\"tag-mising\"]\n", "p.toml:2: \"tag-mising\" is not a finding ID"},
        {"images = \"some\"\n", "p.toml:1: 'images' takes \"all\" or \"main\""},
        {"colour = 1\n", "p.toml:1: unknown key 'colour'"},
        {"[fields\n", "p.toml:1: Error while parsing table header: expected ']', saw '\\n'"},
    };
    for (const MistakeCase& c : cases) {
        SCOPED_TRACE(c.policy);
        dir.write("p.toml", c.policy);
        RunResult run = runCheckTool({"gray.tif", "--policy", "p.toml"}, dir.path);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string("pagelens-check: ") + c.message + "\n");
        EXPECT_EQ(run.status, 2);
    }
    RunResult missing = runCheckTool({"--policy=none.toml", "gray.tif"}, dir.path);
    EXPECT_EQ(missing.err, "pagelens-check: cannot read the policy file 'none.toml'\n");
    EXPECT_EQ(missing.status, 2);
}

// A policy that lowers tag-missing turns the files that lack only their
// resolutions into ok; the JSON names the policy and the override.
TEST(CheckPolicy, SeverityInAPolicyAndOnTheCommandLine) {
    TempDir dir;
    CheckImage image = soundGray(Order::II, false);
    removeEntry(image, 282);
    removeEntry(image, 283);
    removeEntry(image, 296);
    dir.write("res.tif", build(image));
    dir.write("quiet.toml", "[severity]\nignore = [\"tag-missing\"]\nwarn = [\"bytes-unused\"]\n");
    RunResult run = runCheckTool({"--strict", "--policy=quiet.toml", "res.tif"}, dir.path);
    EXPECT_EQ(run.out, "res.tif: verdict=ok errors=0 warnings=0 infos=0\n"
                       "total: 1 files, 1 ok, 0 with warnings, 0 with errors, 0 unreadable\n");
    EXPECT_EQ(run.status, 0);
    // The command line wins over the policy.
    RunResult json = runCheckTool({"--json", "--policy=quiet.toml", "--error=tag-missing", "res.tif"}, dir.path);
    const std::string start =
        "{\"file\":\"res.tif\",\"size\":";
    EXPECT_EQ(json.out.substr(0, start.size()), start);
    EXPECT_NE(json.out.find("\"verdict\":\"errors\",\"policies\":[\"quiet.toml\"],"
                            "\"overrides\":{\"tag-missing\":\"error\",\"bytes-unused\":\"warning\"},"),
              std::string::npos)
        << json.out;
    EXPECT_EQ(json.status, 1);
}

// file.decoded = true: a file passes once every strip is decoded, and fails
// when decoding was left out (or a compression is not decoded here), naming
// the pieces not decoded and the rule.
TEST(CheckPolicy, DecodedRequiredFailsAFileWhoseImageWasNotDecoded) {
    TempDir dir;
    dir.write("gray.tif", build(soundGray(Order::II, false)));
    dir.write("decoded.toml", "[file]\ndecoded = true\n");
    RunResult decoded = runCheckTool({"--policy=decoded.toml", "gray.tif"}, dir.path);
    EXPECT_EQ(decoded.out, "gray.tif: verdict=ok errors=0 warnings=0 infos=0\n"
                           "total: 1 files, 1 ok, 0 with warnings, 0 with errors, 0 unreadable\n");
    EXPECT_EQ(decoded.status, 0);
    RunResult skipped = runCheckTool({"--no-decode", "--policy=decoded.toml", "gray.tif"}, dir.path);
    EXPECT_EQ(skipped.out,
              "gray.tif: error policy-value @0x0 - - the value does not meet the policy: "
              "1 strips or tiles not decoded (decoded.toml:2: file.decoded = true)\n"
              "gray.tif: verdict=errors errors=1 warnings=0 infos=0\n"
              "total: 1 files, 0 ok, 0 with warnings, 1 with errors, 0 unreadable; IDs in most files: policy-value=1\n");
    EXPECT_EQ(skipped.status, 1);
}

TEST(CheckPolicy, ProfilesAreFoundBesideTheProgram) {
    TempDir dir;
    dir.write("gray.tif", grayWithSoftware());
    RunResult shown = runCheckTool({"--show-profile=baseline"}, dir.path);
    EXPECT_EQ(shown.out.rfind("# TIFF 6.0 Baseline", 0), 0u);
    EXPECT_EQ(shown.status, 0);
    RunResult unknownShown = runCheckTool({"--show-profile=tiff-ep"}, dir.path);
    EXPECT_EQ(unknownShown.out, "");
    EXPECT_EQ(unknownShown.err, "pagelens-check: 'tiff-ep' is no profile (baseline, cog, geotiff)\n");
    EXPECT_EQ(unknownShown.status, 2);
    RunResult unknown = runCheckTool({"--profile=tiff-ep", "gray.tif"}, dir.path);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "pagelens-check: 'tiff-ep' is no profile (baseline, cog, geotiff)\n");
    EXPECT_EQ(unknown.status, 2);
    RunResult baseline = runCheckTool({"--json", "--profile=baseline", "gray.tif"}, dir.path);
    EXPECT_NE(baseline.out.find("\"verdict\":\"ok\",\"policies\":[\"profile:baseline\"],"), std::string::npos)
        << baseline.out;
    EXPECT_EQ(baseline.status, 0);
}

// The archivist's rule (only uncompressed or LZW, 8-bit RGB, at least 300
// dpi, an ICC profile) as a policy file accepts exactly the files that the
// same rule written in jq over --json accepts, on files from ImageMagick,
// Pillow, tifffile and tiffcp.
TEST(CheckPolicy, ArchivistsRuleAgreesWithJq) {
    const char* tools = "command -v jq && command -v convert && command -v tiffcp && "
                        PAGELENS_PYTHON " -c 'import PIL.ImageCms, tifffile, numpy'";
    if (std::system(("{ " + std::string(tools) + "; } >/dev/null 2>&1").c_str()) != 0) {
        GTEST_SKIP() << "jq, imagemagick, libtiff-tools, python3-pil or python3-tifffile missing (tools/setup.sh)";
    }
    TempDir dir;
    std::string output;
    ASSERT_TRUE(shellIn(dir.path, PAGELENS_PYTHON R"( - <<'PY'
from PIL import Image, ImageCms
import numpy, tifffile
icc = ImageCms.ImageCmsProfile(ImageCms.createProfile("sRGB")).tobytes()
open("srgb.icc", "wb").write(icc)
rgb = Image.new("RGB", (16, 8), (200, 30, 30))
rgb.save("pil_lzw.tif", compression="tiff_lzw", dpi=(300, 300), icc_profile=icc)
rgb.save("pil_raw.tif", dpi=(600, 600), icc_profile=icc)
rgb.save("pil_noicc.tif", compression="tiff_lzw", dpi=(300, 300))
rgb.save("pil_299.tif", dpi=(300, 299.5), icc_profile=icc)
rgb.convert("L").save("pil_gray.tif", dpi=(300, 300), icc_profile=icc)
rgb.save("pil_jpeg.tif", compression="jpeg", dpi=(300, 300), icc_profile=icc)
pixels = numpy.full((8, 16, 3), 100, numpy.uint8)
icc_tag = [(34675, 7, len(icc), icc, True)]
tifffile.imwrite("tf_ok.tif", pixels, photometric="rgb", resolution=(300, 300), resolutionunit="INCH",
                 extratags=icc_tag)
tifffile.imwrite("tf_16bit.tif", pixels.astype(numpy.uint16), photometric="rgb", resolution=(300, 300),
                 resolutionunit="INCH", extratags=icc_tag)
tifffile.imwrite("tf_nores.tif", pixels, photometric="rgb", extratags=icc_tag)
PY
im="convert -size 16x8 xc:red -depth 8 -profile srgb.icc"
$im -density 300 -units PixelsPerInch -compress LZW im_lzw.tif
$im -density 300 -units PixelsPerInch -compress Zip im_zip.tif
$im -density 300 -units PixelsPerCentimeter im_cm.tif
$im -density 72 -units PixelsPerInch im_72.tif
$im -density 300 -units PixelsPerInch -depth 16 im_16bit.tif
tiffcp -c lzw pil_raw.tif tiffcp_lzw.tif
tiffcp -c zip pil_raw.tif tiffcp_zip.tif
)",
                        output))
        << output;
    dir.write("archive.toml",
              "# Only uncompressed or LZW, 8-bit RGB, at least 300 dpi, an ICC profile.\n"
              "[image]\n"
              "compression = [1, 5]\n"
              "photometric = [2]\n"
              "bits-per-sample = [8]\n"
              "icc-profile = true\n"
              "[fields]\n"
              "XResolution = { required = true, min = 300 }\n"
              "YResolution = { required = true, min = 300 }\n"
              "ResolutionUnit = { values = [2] }\n");
    dir.write("archive.jq",
              "def field(t): [.entries[] | select(.tag == t) | .values][0];\n"
              "def atleast300: . != null and all(.[0] >= 300 * .[1]);\n"
              "select([.ifds[] | select(.path | test(\"Exif|GPS|Interop\") | not)] | all(\n"
              "  ((field(259) // [1]) | all(. == 1 or . == 5))\n"
              "  and ((field(262) // [2]) | all(. == 2))\n"
              "  and ((field(258) // [1]) | all(. == 8))\n"
              "  and field(34675) != null\n"
              "  and (field(282) | atleast300) and (field(283) | atleast300)\n"
              "  and ((field(296) // [2]) | all(. == 2)))) | .file\n");
    std::string byJq, byPolicy;
    ASSERT_TRUE(shellIn(dir.path, "'" PAGELENS_CHECK_BINARY "' --json *.tif | jq -r -f archive.jq", byJq))
        << byJq;
    ASSERT_TRUE(shellIn(dir.path, "'" PAGELENS_CHECK_BINARY "' --json --policy=archive.toml *.tif | "
                                  "jq -r 'select(all(.findings[].id; startswith(\"policy-\") | not)) | .file'",
                        byPolicy))
        << byPolicy;
    EXPECT_EQ(byPolicy, byJq);
    EXPECT_EQ(byPolicy, "im_lzw.tif\npil_lzw.tif\npil_raw.tif\ntf_ok.tif\ntiffcp_lzw.tif\n");
}

// checkit_tiff's own samples (Debian's checkit-tiff ships them), checked with
// its TIFF 6.0 Baseline configuration and with --profile=baseline --strict:
// both pass what should pass and fail what should fail, but for the files
// where the rules differ, each named with why.
TEST(CheckPolicy, BaselineAgreesWithCheckitTiffOnItsSamples) {
    const std::string samples = "/usr/share/checkit_tiff/";
    const std::string config = samples + "example_configs/cit_tiff6_baseline_SLUB.cfg";
    if (std::system(("command -v checkit_tiff >/dev/null 2>&1 && test -f " + config).c_str()) != 0) {
        GTEST_SKIP() << "checkit-tiff missing (tools/setup.sh)";
    }
    struct Sample {
        const char* name;
        bool checkitPasses;
        bool wePass;
        // checkit_tiff takes about a minute over a file of 65,355 tags: its
        // verdict there is the one its folder names, not asked again.
        bool askCheckit = true;
    };
    const Sample cases[] = {
        {"tiffs_should_pass/minimal_valid.tiff", true, true},
        {"tiffs_should_pass/bigendian/minimal_valid_baseline_BigEndian.tiff", true, true},
        {"tiffs_should_pass/minimal_valid_baseline.tiff", true, true},
        {"tiffs_should_pass/minimal_valid_multiple_stripoffsets.tif", true, true},
        {"tiffs_should_pass/minimal_valid_with_exif.tiff", true, true},
        {"tiffs_should_pass/minimal_valid_with_icc.tiff", true, true},
        // Valid TIFF, but beyond Baseline (12 and 16 bits, tiles): both refuse them.
        {"tiffs_should_pass/minimal_valid_12bit.tiff", false, false},
        {"tiffs_should_pass/minimal_valid_16bit.tiff", false, false},
        {"tiffs_should_pass/minimal_valid_tiled.tiff", false, false},
        {"tiffs_should_fail/invalid_date.tiff", false, false},
        {"tiffs_should_fail/minimal_IFD_65355_tags.tif", false, false, false},
        {"tiffs_should_fail/minimal_IFD_count_is_zero.tiff", false, false},
        {"tiffs_should_fail/minimal_IFD_incomplete.tif", false, false},
        {"tiffs_should_fail/minimal_IFD_not_word_aligned.tif", false, false},
        {"tiffs_should_fail/minimal_IFD_points_outside_filesize.tif", false, false},
        {"tiffs_should_fail/minimal_IFD_with_endless_loop.tif", false, false},
        {"tiffs_should_fail/minimal_empty_IFD.tif", false, false},
        {"tiffs_should_fail/minimal_exifidf_offset_is_zero.tiff", false, false},
        {"tiffs_should_fail/minimal_invalid_type_imagewidth.tif", false, false},
        {"tiffs_should_fail/minimal_offsets_are_zero.tiff", false, false},
        {"tiffs_should_fail/minimal_offsets_multiple_used.tif", false, false},
        {"tiffs_should_fail/minimal_offsets_not_word_aligned.tif", false, false},
        {"tiffs_should_fail/minimal_tag_is_doubled.tif", false, false},
        {"tiffs_should_fail/minimal_tag_points_outside_filesize.tif", false, false},
        {"tiffs_should_fail/minimal_tag_with_ascii_without_byte_zero.tif", false, false},
        {"tiffs_should_fail/minimal_tag_with_count_2M.tif", false, false},
        {"tiffs_should_fail/minimal_tag_with_count_equal_null.tif", false, false},
        {"tiffs_should_fail/minimal_tags_in_wrong_order.tif", false, false},
        {"tiffs_should_fail/minimal_without_IFD.tif", false, false},
        {"tiffs_should_fail/wrong_subfile_type__wrong_xresolution_alignment.tif", false, false},
        // checkit_tiff reads no BigTIFF; the profile refuses one (file.bigtiff = false).
        {"tiffs_should_fail/minimal.tiff64", false, false},
        // Two strips at the same bytes: checkit_tiff lets it pass, we warn (data-shared).
        {"tiffs_should_fail/minimal_offsets_multiple_stripoffsets.tif", true, false},
        // TIFF 6.0 lets an ASCII field hold several NUL-terminated strings.
        {"tiffs_should_fail/minimal_tag_with_ascii_with_multiple_zeros.tif", false, true},
        // The Exif IFD pointer with type IFD (13), as TIFF Technical Note 1 and
        // libtiff allow; checkit_tiff asks for LONG.
        {"tiffs_should_fail/minimal_wrong_exififd_type.tif", false, true},
    };
    TempDir dir;
    for (const Sample& c : cases) {
        const std::string path = samples + c.name;
        if (c.askCheckit) {
            const bool checkitPasses =
                std::system(("checkit_tiff -q '" + config + "' '" + path + "' >/dev/null 2>&1").c_str()) == 0;
            EXPECT_EQ(checkitPasses, c.checkitPasses) << c.name;
        }
        RunResult run = runCheckTool({"--strict", "--profile=baseline", path}, dir.path);
        EXPECT_EQ(run.status == 0, c.wePass) << c.name << "\n" << run.out;
    }
}

}  // namespace

// The cog profile against GDAL's own validator (validate_cloud_optimized_geotiff.py,
// Debian's python3-gdal), on files from gdal_translate -of COG, gdal_translate
// with gdaladdo overviews added afterwards, striped GeoTIFFs and COGs broken by
// hand: the same verdict on every file, and as many cog-layout findings as the
// validator has errors.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/run_check.h"

namespace {

constexpr const char* kValidator = "/usr/lib/python3/dist-packages/osgeo_utils/samples/validate_cloud_optimized_geotiff.py";

TEST(CheckCog, AgreesWithGdalsValidator) {
    const std::string tools = std::string("{ command -v gdal_translate && command -v gdaladdo && test -f ") +
                              kValidator + " && " PAGELENS_PYTHON " -c 'import osgeo.gdal, tifffile'; } >/dev/null 2>&1";
    if (std::system(tools.c_str()) != 0) GTEST_SKIP() << "gdal-bin, python3-gdal or python3-tifffile missing";
    TempDir dir;
    std::string output;
    // Each broken COG has one defect, patched into a copy of cog.tif: a block's
    // leader, a block's trailer, two tiles of the main image swapped in order.
    ASSERT_TRUE(shellIn(dir.path, R"(set -e
gdal_create -q -of GTiff -outsize 1500 1200 -bands 1 -ot Byte -burn 7 -a_srs EPSG:4326 -a_ullr 0 10 15 -2 src.tif
gdal_translate -q -of COG -co BLOCKSIZE=256 src.tif cog.tif
gdal_translate -q -of COG -co BLOCKSIZE=512 -co OVERVIEWS=NONE src.tif cog_no_overviews.tif
gdal_translate -q -co TILED=YES src.tif addo.tif && gdaladdo -q addo.tif 2 4
gdal_translate -q src.tif striped.tif
gdal_translate -q -outsize 1000 800 src.tif striped_narrow.tif
gdal_translate -q -co TILED=YES -outsize 400 300 src.tif small.tif
)" PAGELENS_PYTHON R"( - <<'PY'
import shutil, struct, tifffile
def patch(name, at, data):
    shutil.copy("cog.tif", name)
    with open(name, "r+b") as f:
        f.seek(at)
        f.write(data)
page = tifffile.TiffFile("cog.tif").pages[0]
offsets, counts = page.dataoffsets, page.databytecounts
patch("broken_leader.tif", offsets[3] - 4, struct.pack("<I", counts[3] + 1))
patch("broken_trailer.tif", offsets[5] + counts[5], b"\xde\xad\xbe\xef")
array = page.tags["TileOffsets"].valueoffset
swapped = list(offsets)
swapped[1], swapped[2] = swapped[2], swapped[1]
patch("broken_order.tif", array, struct.pack("<%dI" % len(swapped), *swapped))
with open("broken_order.tif", "r+b") as f:
    f.seek(page.tags["TileByteCounts"].valueoffset)
    bc = list(counts)
    bc[1], bc[2] = bc[2], bc[1]
    f.write(struct.pack("<%dI" % len(bc), *bc))
PY
)",
                        output))
        << output;
    // Per file: "ok" or the number of errors, by the validator and by us.
    std::string byGdal, byUs;
    ASSERT_TRUE(shellIn(dir.path, std::string("for f in *.tif; do [ $f = src.tif ] && continue; ") +
                                      "n=$(" PAGELENS_PYTHON " " + kValidator +
                                      " $f | sed -n '/errors were found/,$p' | grep -c '^ - '); "
                                      "echo \"$f $n\"; done",
                        byGdal))
        << byGdal;
    ASSERT_TRUE(shellIn(dir.path, std::string("for f in *.tif; do [ $f = src.tif ] && continue; n=$('") +
                                      PAGELENS_CHECK_BINARY + "' --profile=cog $f | grep -c ' cog-layout '); "
                                      "echo \"$f $n\"; done",
                        byUs))
        << byUs;
    EXPECT_EQ(byUs, byGdal);
    EXPECT_EQ(byUs,
              "addo.tif 2\nbroken_leader.tif 1\nbroken_order.tif 1\nbroken_trailer.tif 1\ncog.tif 0\n"
              "cog_no_overviews.tif 0\nsmall.tif 0\nstriped.tif 1\nstriped_narrow.tif 0\n");
}

}  // namespace

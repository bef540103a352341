// IFDs that share one array (a strip table, a SubIFDs list) are checked in time
// and memory linear in the file: the array's ranges are kept once and the IFDs
// that use it again are counted as their sharers.
#include <gtest/gtest.h>

#include "support/run_check.h"

namespace {

// TIFF field type codes. Their sizes of 2, 4 and 8 bytes decide whether a value fits in the four
// bytes of an entry or has to be stored elsewhere.
constexpr uint16_t kShort = 3, kLong = 4, kRational = 5;

// Appends one 12-byte classic TIFF entry: 2 + 2 + 4 + 4 bytes. field is the value itself when
// count times the type's size is at most 4, otherwise the offset of the value. A single SHORT can
// be passed as a 32-bit number only because the file is little-endian, which puts its low two
// bytes first, where a reader looks for them.
void entry(ByteWriter& file, uint16_t tag, uint16_t type, uint32_t count, uint32_t field) {
    file.u16(tag).u16(type).u32(count).u32(field);
}

// A gray image of `ifds` rows of 16 bytes, one row per strip, stored once at 8;
// every IFD of the chain points at the same StripOffsets and StripByteCounts.
Bytes sharedStripTable(uint32_t ifds) {
    // ifds must be at least 2: a single LONG fits in its entry, so the offset of the array would
    // be read as the strip's own offset. It must also fit in 16 bits, since ImageLength is written
    // as a SHORT. For 4 IFDs the layout is strips at 0x8, offsets at 0x48, byte counts at 0x58,
    // the resolution at 0x68 and the first table at 0x70.
    ByteWriter file;
    // The zero holds the place of the first IFD's offset, which is known only after the data and
    // arrays are written; put32 fills it in below.
    file.raw({'I', 'I'}).u16(42).u32(0);
    const uint32_t dataAt = 8;
    // Row k is filled with the byte k, so neighbouring strips differ in content and are shared
    // only through the offsets that point at them.
    for (uint32_t k = 0; k < ifds; ++k) file.raw(Bytes(16, static_cast<uint8_t>(k)));
    const uint32_t offsetsAt = static_cast<uint32_t>(file.data.size());
    // Strip k starts at 8 + 16k, so four strips lie at 0x8, 0x18, 0x28 and 0x38, end to end with
    // no gap.
    for (uint32_t k = 0; k < ifds; ++k) file.u32(dataAt + 16 * k);
    const uint32_t countsAt = static_cast<uint32_t>(file.data.size());
    for (uint32_t k = 0; k < ifds; ++k) file.u32(16);
    const uint32_t resolutionAt = static_cast<uint32_t>(file.data.size());
    // One RATIONAL, 72/1, used for both resolutions of every IFD.
    file.u32(72).u32(1);
    // Has to come right before the loop, while the end of the data is still where the first IFD
    // will start.
    file.put32(4, static_cast<uint32_t>(file.data.size()));
    for (uint32_t k = 0; k < ifds; ++k) {
        // Taken before the entry count is written, because an IFD's offset is that of its count.
        const uint32_t start = static_cast<uint32_t>(file.data.size());
        // This count, the number of entry calls below and the 11 in the next-IFD offset have to
        // change together. The entries stay in ascending tag order, as TIFF requires.
        file.u16(11);
        entry(file, 256, kShort, 1, 16);
        // The height equals the number of IFDs because RowsPerStrip is 1, so each image has
        // exactly as many strips as the two arrays have elements.
        entry(file, 257, kShort, 1, ifds);
        entry(file, 258, kShort, 1, 8);
        entry(file, 259, kShort, 1, 1);
        entry(file, 262, kShort, 1, 1);
        // Each IFD gives the same array offset here and for tag 279, so the file stores one table
        // while its IFDs together refer to ifds * ifds strips: 16 for 4 IFDs.
        entry(file, 273, kLong, ifds, offsetsAt);
        entry(file, 277, kShort, 1, 1);
        entry(file, 278, kShort, 1, 1);
        entry(file, 279, kLong, ifds, countsAt);
        entry(file, 282, kRational, 1, resolutionAt);
        entry(file, 283, kRational, 1, resolutionAt);
        // An IFD takes 2 + 11 * 12 + 4 = 138 bytes, so the next one begins at start + 138: from
        // 0x70 to 0xfa, then 0x184 and 0x20e. The last IFD gets 0, which ends the chain.
        file.u32(k + 1 < ifds ? start + 2 + 11 * 12 + 4 : 0);
    }
    return file.data;
}

// Three IFDs of a chain, each with one entry, a SubIFDs list of the same two
// IFDs (one entry each) stored once.
Bytes sharedSubIfds() {
    ByteWriter file;
    file.raw({'I', 'I'}).u16(42).u32(0);
    // The list is written before the IFDs it names, so their offsets are worked out by hand: the
    // list takes 8 bytes after the header, and a child with one entry takes 2 + 12 + 4 = 18.
    // Another entry in the children would move secondChild.
    const uint32_t listAt = 8, firstChild = 16, secondChild = 16 + 18;
    file.u32(firstChild).u32(secondChild);
    for (uint32_t child = 0; child < 2; ++child) {
        file.u16(1);
        // ImageWidth is the only tag the children have, which is why the expected findings for the
        // SubIFDs lack the ImageWidth line that each IFD of the chain gets.
        entry(file, 256, kShort, 1, 8);
        file.u32(0);
    }
    // The chain starts after the children, at 16 + 2 * 18 = 52, the 0x34 of IFD0 in the expected
    // output.
    file.put32(4, static_cast<uint32_t>(file.data.size()));
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t start = static_cast<uint32_t>(file.data.size());
        file.u16(1);
        // Two LONGs take 8 bytes, too many for the entry, so the field is the offset of the list
        // and the three IFDs can share it.
        entry(file, 330, kLong, 2, listAt);
        // Each IFD of the chain is also 18 bytes long, which puts them at 0x34, 0x46 and 0x58.
        file.u32(k + 1 < 3 ? start + 2 + 12 + 4 : 0);
    }
    return file.data;
}

// The strips give one finding per later IFD, 3 in all, not one for each of its four strips. The
// two arrays give 3 each, and the resolution, used 8 times, gives 7, which makes the 16 warnings.
// A finding about an array or the resolution names the use just before it, while one about the
// strips names IFD0.
TEST(SharedArrays, AStripTableUsedByManyIfdsIsKeptOnce) {
    TempDir dir;
    // Four IFDs keep the full output short enough to spell out, yet are enough to reach the "+1
    // more" of the map, which names three users of a range at most.
    dir.write("strips.tif", sharedStripTable(4));
    RunResult run = runCheckTool({"--map", "strips.tif"}, dir.path);
    EXPECT_EQ(run.err, "");
    // One data-shared finding for each IFD that uses IFD0's table, and in the
    // map IFD0's strips with the three sharers counted; the arrays themselves
    // and the resolution value are shared fields as before.
    EXPECT_EQ(run.out,
              "strips.tif: warning data-shared @0x8 IFD1 StripOffsets(273) 16 bytes are shared with another field <> IFD0 strip 0 @0x8\n"
              "strips.tif: warning data-shared @0x8 IFD2 StripOffsets(273) 16 bytes are shared with another field <> IFD0 strip 0 @0x8\n"
              "strips.tif: warning data-shared @0x8 IFD3 StripOffsets(273) 16 bytes are shared with another field <> IFD0 strip 0 @0x8\n"
              "strips.tif: warning data-shared @0x48 IFD1 StripOffsets(273) 16 bytes are shared with another field <> IFD0 StripOffsets(273) value @0x48\n"
              "strips.tif: warning data-shared @0x48 IFD2 StripOffsets(273) 16 bytes are shared with another field <> IFD1 StripOffsets(273) value @0x48\n"
              "strips.tif: warning data-shared @0x48 IFD3 StripOffsets(273) 16 bytes are shared with another field <> IFD2 StripOffsets(273) value @0x48\n"
              "strips.tif: warning data-shared @0x58 IFD1 StripByteCounts(279) 16 bytes are shared with another field <> IFD0 StripByteCounts(279) value @0x58\n"
              "strips.tif: warning data-shared @0x58 IFD2 StripByteCounts(279) 16 bytes are shared with another field <> IFD1 StripByteCounts(279) value @0x58\n"
              "strips.tif: warning data-shared @0x58 IFD3 StripByteCounts(279) 16 bytes are shared with another field <> IFD2 StripByteCounts(279) value @0x58\n"
              "strips.tif: warning data-shared @0x68 IFD0 YResolution(283) 8 bytes are shared with another field <> IFD0 XResolution(282) value @0x68\n"
              "strips.tif: warning data-shared @0x68 IFD1 XResolution(282) 8 bytes are shared with another field <> IFD0 YResolution(283) value @0x68\n"
              "strips.tif: warning data-shared @0x68 IFD1 YResolution(283) 8 bytes are shared with another field <> IFD1 XResolution(282) value @0x68\n"
              "strips.tif: warning data-shared @0x68 IFD2 XResolution(282) 8 bytes are shared with another field <> IFD1 YResolution(283) value @0x68\n"
              "strips.tif: warning data-shared @0x68 IFD2 YResolution(283) 8 bytes are shared with another field <> IFD2 XResolution(282) value @0x68\n"
              "strips.tif: warning data-shared @0x68 IFD3 XResolution(282) 8 bytes are shared with another field <> IFD2 YResolution(283) value @0x68\n"
              "strips.tif: warning data-shared @0x68 IFD3 YResolution(283) 8 bytes are shared with another field <> IFD3 XResolution(282) value @0x68\n"
              "strips.tif: map @0x0..0x8 8 header\n"
              "strips.tif: map @0x8..0x18 16 IFD0 strip 0; +3 more\n"
              "strips.tif: map @0x18..0x28 16 IFD0 strip 1; +3 more\n"
              "strips.tif: map @0x28..0x38 16 IFD0 strip 2; +3 more\n"
              "strips.tif: map @0x38..0x48 16 IFD0 strip 3; +3 more\n"
              "strips.tif: map @0x48..0x58 16 IFD0 StripOffsets(273) value; IFD1 StripOffsets(273) value; IFD2 StripOffsets(273) value; +1 more\n"
              "strips.tif: map @0x58..0x68 16 IFD0 StripByteCounts(279) value; IFD1 StripByteCounts(279) value; IFD2 StripByteCounts(279) value; +1 more\n"
              "strips.tif: map @0x68..0x70 8 IFD0 XResolution(282) value; IFD0 YResolution(283) value; IFD1 XResolution(282) value; +5 more\n"
              "strips.tif: map @0x70..0xfa 138 IFD0 table\n"
              "strips.tif: map @0xfa..0x184 138 IFD1 table\n"
              "strips.tif: map @0x184..0x20e 138 IFD2 table\n"
              "strips.tif: map @0x20e..0x298 138 IFD3 table\n"
              "strips.tif: verdict=warnings errors=0 warnings=16 infos=0\n"
              "total: 1 files, 0 ok, 1 with warnings, 0 with errors, 0 unreadable; IDs in most files: data-shared=1\n");
}

// The SubIFDs get their tag-missing findings once, under IFD0; IFD1 and IFD2 each add two ifd-loop
// errors instead. Errors come to 3 * 3 for the chain, 2 * 2 for the children and 4 loops, 17 in
// all. Warnings come to 9 and 6 for missing tags and 2 for the shared list, also 17.
TEST(SharedArrays, ASubIfdListUsedByManyIfdsIsReadOnce) {
    TempDir dir;
    dir.write("subifds.tif", sharedSubIfds());
    RunResult run = runCheckTool({"subifds.tif"}, dir.path);
    EXPECT_EQ(run.err, "");
    // IFD1 and IFD2 reach the two SubIFDs read under IFD0: loops, as before.
    EXPECT_EQ(run.out,
              "subifds.tif: error tag-missing @0x34 IFD0 ImageWidth(256) a tag the image needs is missing\n"
              "subifds.tif: error tag-missing @0x34 IFD0 ImageLength(257) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x34 IFD0 PhotometricInterpretation(262) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x34 IFD0 XResolution(282) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x34 IFD0 YResolution(283) a tag the image needs is missing\n"
              "subifds.tif: error tag-missing @0x34 IFD0 StripOffsets(273) a tag the image needs is missing\n"
              "subifds.tif: error tag-missing @0x10 IFD0.SubIFD0 ImageLength(257) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x10 IFD0.SubIFD0 PhotometricInterpretation(262) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x10 IFD0.SubIFD0 XResolution(282) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x10 IFD0.SubIFD0 YResolution(283) a tag the image needs is missing\n"
              "subifds.tif: error tag-missing @0x10 IFD0.SubIFD0 StripOffsets(273) a tag the image needs is missing\n"
              "subifds.tif: error tag-missing @0x22 IFD0.SubIFD1 ImageLength(257) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x22 IFD0.SubIFD1 PhotometricInterpretation(262) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x22 IFD0.SubIFD1 XResolution(282) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x22 IFD0.SubIFD1 YResolution(283) a tag the image needs is missing\n"
              "subifds.tif: error tag-missing @0x22 IFD0.SubIFD1 StripOffsets(273) a tag the image needs is missing\n"
              "subifds.tif: error tag-missing @0x46 IFD1 ImageWidth(256) a tag the image needs is missing\n"
              "subifds.tif: error tag-missing @0x46 IFD1 ImageLength(257) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x46 IFD1 PhotometricInterpretation(262) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x46 IFD1 XResolution(282) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x46 IFD1 YResolution(283) a tag the image needs is missing\n"
              "subifds.tif: error tag-missing @0x46 IFD1 StripOffsets(273) a tag the image needs is missing\n"
              "subifds.tif: error ifd-loop @0x10 IFD1.SubIFD0 SubIFDs(330) the IFD at offset 0x10 has been read already (a loop)\n"
              "subifds.tif: error ifd-loop @0x22 IFD1.SubIFD1 SubIFDs(330) the IFD at offset 0x22 has been read already (a loop)\n"
              "subifds.tif: error tag-missing @0x58 IFD2 ImageWidth(256) a tag the image needs is missing\n"
              "subifds.tif: error tag-missing @0x58 IFD2 ImageLength(257) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x58 IFD2 PhotometricInterpretation(262) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x58 IFD2 XResolution(282) a tag the image needs is missing\n"
              "subifds.tif: warning tag-missing @0x58 IFD2 YResolution(283) a tag the image needs is missing\n"
              "subifds.tif: error tag-missing @0x58 IFD2 StripOffsets(273) a tag the image needs is missing\n"
              "subifds.tif: error ifd-loop @0x10 IFD2.SubIFD0 SubIFDs(330) the IFD at offset 0x10 has been read already (a loop)\n"
              "subifds.tif: error ifd-loop @0x22 IFD2.SubIFD1 SubIFDs(330) the IFD at offset 0x22 has been read already (a loop)\n"
              "subifds.tif: warning data-shared @0x8 IFD1 SubIFDs(330) 8 bytes are shared with another field <> IFD0 SubIFDs(330) value @0x8\n"
              "subifds.tif: warning data-shared @0x8 IFD2 SubIFDs(330) 8 bytes are shared with another field <> IFD1 SubIFDs(330) value @0x8\n"
              "subifds.tif: verdict=errors errors=17 warnings=17 infos=0\n"
              "total: 1 files, 0 ok, 0 with warnings, 1 with errors, 0 unreadable; "
              "IDs in most files: ifd-loop=1, tag-missing=1, data-shared=1\n");
}

}  // namespace

/*
 * Turns the 12 bytes of a directory entry into a DecodedEntry. decodeEntry tests the entry's
 * range, reads its fields, works out where the values lie and tests that range too, and only then
 * captures the first values. The two helpers return no failure, so they must run after those
 * tests.
 */
#include "tiff/entry.h"

#include "tiff/tag_rules.h"

namespace reader {

namespace {

constexpr uint64_t kInlineValueBytes = 4;

}  // namespace

DirectoryEntry readDirectoryEntry(const InspectionContext& context, uint32_t entryOffset) {
    DirectoryEntry entry;
    entry.tag = static_cast<uint16_t>(readU16(context, entryOffset));
    entry.typeCode = static_cast<uint16_t>(readU16(context, entryOffset + 2));
    entry.count = readU32(context, entryOffset + 4);
    entry.valueField = readU32(context, entryOffset + 8);
    return entry;
}

CapturedValues captureFirstValues(const InspectionContext& context, uint32_t valueOffset, unsigned unitSize,
                                  uint32_t count) {
    CapturedValues captured;
    // A count of 0 passes the bound test with zero bytes, so reading slot 0 here could run past
    // the image.
    if (count == 0) return captured;
    switch (unitSize) {
        case 1:
            captured.slot[0] = readU8(context, valueOffset);
            if (count >= 2) captured.slot[1] = readU8(context, valueOffset + 1);
            break;
        case 2:
            captured.slot[0] = readU16(context, valueOffset);
            if (count >= 2) captured.slot[1] = readU16(context, valueOffset + 2);
            break;
        case 4:
            captured.slot[0] = readU32(context, valueOffset);
            if (count >= 2) captured.slot[1] = readU32(context, valueOffset + 4);
            break;
        // One 8-byte value fills both slots, so a second value is never captured.
        case 8: readPair(context, valueOffset, &captured.slot[0], &captured.slot[1]); break;
        default: break;  // an unnamed field type: nothing to capture
    }
    return captured;
}

StepResult decodeEntry(const InspectionContext& context, uint32_t entryOffset, DecodedEntry* decoded) {
    if (!fitsInImage(context, entryOffset, kEntrySize)) return StepResult::Failed;
    DirectoryEntry entry = readDirectoryEntry(context, entryOffset);
    unsigned unitSize = tiff6Type(entry.typeCode).size;

    // Values of four bytes or less sit in the entry itself.
    uint64_t byteCount = saturatingMul(entry.count, unitSize);
    // Three SHORTs take 6 bytes, so valueField is their offset; two take 4 and start at
    // entryOffset + 8.
    uint32_t valueOffset = byteCount > kInlineValueBytes ? entry.valueField : entryOffset + 8;
    if (!fitsInImage(context, valueOffset, byteCount)) return StepResult::Failed;

    // Written only after both tests, so a Failed result leaves *decoded untouched.
    decoded->entry = entry;
    decoded->unitSize = unitSize;
    decoded->valueOffset = valueOffset;
    decoded->first = captureFirstValues(context, valueOffset, unitSize, entry.count);
    return StepResult::Ok;
}

}  // namespace reader

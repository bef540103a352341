/*
 * Locates an IFD's entry table and next offset, checking each range before the read that depends
 * on it, and fills the facts only when all of them fit.
 */
#include "tiff/ifd.h"

namespace reader {

namespace {

constexpr uint64_t kCountSize = 2;
constexpr uint64_t kNextOffsetSize = 4;

}  // namespace

StepResult readIfd(const InspectionContext& context, uint32_t offset, IfdTable* facts) {
    // 64-bit sums: an offset near the top of the 32-bit range fails, never wraps.
    uint64_t ifdStart = offset;
    if (!fitsInImage(context, ifdStart, kCountSize)) return StepResult::Failed;
    uint32_t count = readU16(context, offset);
    uint64_t tableStart = saturatingAdd(ifdStart, kCountSize);
    uint64_t tableBytes = saturatingMul(kEntrySize, count);
    uint64_t tableEnd = saturatingAdd(tableStart, tableBytes);
    // An IFD at offset 8 with 3 entries has its table at 10, 36 bytes long, and its next offset at
    // 46.
    if (!fitsInImage(context, tableStart, tableBytes) || !fitsInImage(context, tableEnd, kNextOffsetSize)) {
        return StepResult::Failed;
    }
    facts->entryCount = count;
    facts->tableStart = static_cast<uint32_t>(tableStart);
    facts->nextOffset = readU32(context, static_cast<uint32_t>(tableEnd));
    return StepResult::Ok;
}

}  // namespace reader

#include "tiff/loop_check.h"

#include "tiff/ifd.h"

namespace reader {

namespace {

// The next-IFD offset of the IFD at offset, under the walk's own bound tests.
// False where the chain stops: offset 0, or an IFD that does not fit the image.
bool readNextOffset(LoopCheck& check, const InspectionContext& context, uint32_t offset, uint32_t* next) {
    IfdTable ifd;
    if (offset == 0 || readIfd(context, offset, &ifd) != StepResult::Ok) return false;
    ++check.ifdReads;
    *next = ifd.nextOffset;
    return true;
}

// With the cycle's length known, the first repeat is the cycle's length past the
// first IFD on the cycle: walk two cursors that far apart until they meet.
void findFirstRepeat(LoopCheck& check, const InspectionContext& context, uint64_t cycleLength) {
    uint32_t behind = check.firstOffset;
    uint32_t ahead = check.firstOffset;
    for (uint64_t i = 0; i < cycleLength; ++i) {
        if (!readNextOffset(check, context, ahead, &ahead)) return;
    }
    uint64_t lead = 0;
    while (behind != ahead) {
        if (!readNextOffset(check, context, behind, &behind) || !readNextOffset(check, context, ahead, &ahead)) return;
        ++lead;
    }
    check.firstRepeat = lead + cycleLength;
}

void stepHare(LoopCheck& check, const InspectionContext& context) {
    if (check.stepsInRound == check.roundLength) {
        check.distinctThrough = check.roundLength;
        check.tortoise = check.hare;
        check.roundLength *= 2;
        check.stepsInRound = 0;
    }
    if (!readNextOffset(check, context, check.hare, &check.hare)) {
        check.chainStops = true;
        return;
    }
    ++check.stepsInRound;
    if (check.hare == check.tortoise) {
        findFirstRepeat(check, context, check.stepsInRound);
        // Only a chain that stops can fail the search; then it has no repeat.
        if (check.firstRepeat == 0) check.chainStops = true;
    }
}

}  // namespace

void startLoopCheck(LoopCheck& check, uint32_t firstOffset) {
    check = LoopCheck{};
    check.firstOffset = firstOffset;
    check.tortoise = firstOffset;
    check.hare = firstOffset;
}

bool repeatsEarlierIfd(LoopCheck& check, const InspectionContext& context, uint64_t index) {
    while (!check.chainStops && check.firstRepeat == 0 && check.distinctThrough < index) stepHare(check, context);
    return check.firstRepeat != 0 && index >= check.firstRepeat;
}

}  // namespace reader

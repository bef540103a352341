// Whether the IFD chain of one file loops, so that the walk can stop before any
// IFD is reported twice.
//
// The next-IFD offset is a function of the IFD's offset alone, so the chain is a
// path in a functional graph: it either stops (offset 0, or an IFD that does not
// fit the image) or runs into a cycle. Brent's cycle detection finds which, in a
// number of IFD reads linear in the IFDs walked and in constant memory, whatever
// offsets the file chooses: there is no table for crafted offsets to crowd.
// The detection runs ahead of the walk only as far as the walk has come.
#pragma once

#include <cstdint>

#include "tiff/context.h"

namespace reader {

struct LoopCheck {
    uint32_t firstOffset = 0;
    // Brent's search: the tortoise waits at IFD 2^k - 1 while the hare runs the
    // next 2^k IFDs (a round); a round that never meets it proves IFDs 0..2^k distinct.
    uint32_t tortoise = 0;
    uint32_t hare = 0;
    uint64_t roundLength = 1;
    uint64_t stepsInRound = 0;
    uint64_t distinctThrough = 0;  // IFDs 0..distinctThrough sit at distinct offsets
    uint64_t firstRepeat = 0;      // once known: the first IFD at an earlier IFD's offset (never 0)
    bool chainStops = false;       // the hare reached the end: the chain does not loop
    uint64_t ifdReads = 0;         // next-IFD offsets read so far: the work done
};

// Starts the check of the chain that begins at firstOffset.
void startLoopCheck(LoopCheck& check, uint32_t firstOffset);

// True when IFD number index of the chain sits at the offset of an earlier IFD.
// Ask for indexes in increasing order, as the walk reaches them.
bool repeatsEarlierIfd(LoopCheck& check, const InspectionContext& context, uint64_t index);

}  // namespace reader

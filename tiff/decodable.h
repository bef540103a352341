// Which images the decoding step may hand to the decoder: the one place that
// says it. An image IFD (the chain and SubIFDs) with strip or tile offsets and
// byte counts is decoded unless the structure check found its image broken:
// - any finding about its strips or tiles as a whole or one by one
//   (strip-count, strip-outside, strip-empty, strip-short), field-conflict,
//   ifd-oversized (entries left unread);
// - a finding about one of the fields that say how its pixels are coded or
//   laid out (tag-type, tag-count, value-range, value-outside, tag-duplicate,
//   type-unknown, tag-missing on such a field): size, samples, compression and
//   its options, photometric interpretation, fill order, planar
//   configuration, predictor, strip and tile fields, ExtraSamples,
//   SampleFormat, JPEG tables and the old JPEG fields, YCbCr subsampling;
// - the memory budget spent while the IFD was read.
// Findings count whatever severity --ignore, --warn or a policy gives them:
// what the decoder is handed does not depend on how findings are shown.
#pragma once

#include "tiff/structure.h"

// Whether a finding made for an image IFD keeps that IFD from the decoder.
bool blocksDecoding(const Finding& finding);

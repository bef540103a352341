// A policy's rules applied during the structure walk, as its ExtraChecks: each
// image IFD while its entries are at hand, then the file as a whole. Findings
// are policy-missing, policy-forbidden and policy-value, each noting the value
// found (where there is one) and the rule with its file and line.
#pragma once

#include <cstdint>

#include "policy/cog.h"
#include "policy/geotiff.h"
#include "policy/policy.h"
#include "tiff/structure_walk.h"

// What the rules count over one file.
struct PolicyFileState {
    uint64_t pages = 0;  // full-resolution images of the IFD chain so far
    CogState cog;
    GeoTiffState geotiff;
};

// The checks of policy for one file; state lives as long as that file's check.
ExtraChecks policyChecks(const Policy& policy, PolicyFileState& state);

// The rules judged once the images are decoded (file.decoded): a file with
// notDecoded strips or tiles left undecoded (decoding off, a compression not
// decoded here, an image too broken to hand to the decoder) breaks them.
void checkDecodeRules(const Policy& policy, const CheckSettings& settings, uint64_t notDecoded,
                      StructureFacts& facts);

// A policy: rules of an archive that a file must meet beyond sound structure,
// read from TOML files (policy/policy_file.cpp) and applied by the structure
// walk (policy/apply.cpp). Every rule is one key of a file and keeps where it
// came from, so that a finding can name it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tiff/severity_overrides.h"

enum class RuleKind : uint8_t {
    Required,     // the field must be present
    Forbidden,    // the field must be absent
    Values,       // every value of the field lies in the allowed set
    Types,        // the field has one of the allowed types
    BigTiff,      // a BigTIFF is refused
    MultiPage,    // more than one image in the IFD chain is refused
    Layout,       // strips only, or tiles only
    MaxSize,      // the file is no larger than maxSize bytes
    Decoded,      // every strip and tile of the file's images was decoded
};

// An inclusive range of numbers; a single value has min == max.
struct NumberRange {
    double min = 0;
    double max = 0;
};

struct PolicyRule {
    RuleKind kind = RuleKind::Required;
    uint16_t tag = 0;
    bool mainImagesOnly = false;   // judge only full-resolution images, not overviews, thumbnails or masks
    std::vector<NumberRange> ranges;  // Values: the numbers allowed
    std::vector<std::string> texts;   // Values: the ASCII values allowed
    bool hasDefault = false;          // Values: the value a reader assumes when the field is absent
    double absentValue = 0;
    uint32_t types = 0;               // Types: bit (1 << type code) of each type allowed
    bool tiles = false;               // Layout: tiles required (else strips)
    uint64_t maxSize = 0;             // MaxSize
    std::string text;                 // "archive.toml:7: image.compression = [1, 5]", for the message
};

struct Policy {
    std::vector<std::string> sources;  // the files and profiles applied, in order
    std::vector<PolicyRule> rules;
    SeverityOverrides severities;      // of every file, later ones winning
    bool cogLayout = false;            // checks = ["cog-layout"]: policy/cog.h
    bool geotiff = false;              // checks = ["geotiff"]: policy/geotiff.h
};

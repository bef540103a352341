// What pagelens-check learns of one file, for every writer (text, JSON, HTML).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "decode/decode.h"
#include "platform/hash.h"
#include "tiff/structure.h"

// Why a file was not read; the names (readabilityName) are the JSON "reason" values.
enum class Readability : uint8_t {
    Read,
    NotFound,
    NotRegular,
    OpenFailed,
    ReadFailed,
    OutOfMemory,
    PermissionDenied,  // a folder on the way may not be searched
    NameTooLong,       // a listed name longer than the system's path limit
    NameWithNul,       // a listed line with a NUL byte inside
    Folder,            // a folder named without -r: its reason is "not-regular", its message says to use -r
};

enum class Verdict : uint8_t { Ok, Warnings, Errors, Unreadable };

struct FileResult {
    std::string name;  // as given, any bytes
    Readability readability = Readability::Read;
    uint64_t size = 0;
    StructureFacts facts;  // empty unless the file was read
    DecodeTally decode;    // its strips and tiles, as the decoding step counted them
    Verdict verdict = Verdict::Ok;
    uint64_t errors = 0, warnings = 0, infos = 0;  // findings listed, by severity
    // --hash: the digests of the file's bytes in hexadecimal, by
    // platform::HashKind; empty where none was asked for or the file was not read.
    std::array<std::string, platform::kHashKindCount> hashes;
};

// The verdict and the counts from the findings.
void judge(FileResult& result);

// The order a report lists the findings in: those that others follow from
// (Finding::cause) first, then the rest, each in the order found. Empty when
// no finding has a cause: then the order found.
std::vector<uint32_t> listingOrder(const std::vector<Finding>& findings);

std::string_view verdictName(Verdict verdict);
std::string_view readabilityName(Readability readability);

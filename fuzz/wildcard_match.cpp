// The wildcard matcher against the plain definition: "*" any run of bytes, "?"
// one byte, every other byte itself. The reference fills a table of prefix
// matches, so it is slow but plainly right.
#include <vector>

#include "fuzz/targets.h"
#include "platform/finder.h"

namespace fuzz {
namespace {

bool referenceMatch(std::string_view pattern, std::string_view name) {
    // matches[j]: pattern[0, i) matches name[0, j), for the current i.
    std::vector<char> matches(name.size() + 1, 0);
    matches[0] = 1;
    for (char p : pattern) {
        std::vector<char> next(name.size() + 1, 0);
        if (p == '*') {
            char any = 0;
            for (size_t j = 0; j <= name.size(); ++j) next[j] = any = static_cast<char>(any | matches[j]);
        } else {
            for (size_t j = 1; j <= name.size(); ++j) next[j] = matches[j - 1] && (p == '?' || p == name[j - 1]);
        }
        matches.swap(next);
    }
    return matches[name.size()] != 0;
}

}  // namespace

std::string wildcardMatch(const uint8_t* data, size_t size) {
    if (size > 4096) return {};
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t zero = input.find('\0');
    if (zero == std::string_view::npos) return {};
    std::string_view pattern = input.substr(0, zero), name = input.substr(zero + 1);
    bool got = platform::wildcardMatch(pattern, name);
    if (got != referenceMatch(pattern, name)) {
        return "wildcardMatch(\"" + std::string(pattern) + "\", \"" + std::string(name) + "\") gave " +
               (got ? "true" : "false");
    }
    return {};
}

}  // namespace fuzz

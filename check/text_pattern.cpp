/*
 * Expands text patterns in one left-to-right pass, appending to the caller's string. One table of
 * conversions serves both the filling and the listing, so the two agree on what counts as a
 * conversion. Only the pattern is searched for '%', so one inside an argument's text is copied as
 * it stands.
 */
#include "check/text_pattern.h"

#include <charconv>
#include <iterator>

namespace {

constexpr std::string_view kConversions[] = {"%llu", "%'llu", "%llx", "%s"};

// The conversion at the start of text, or "" when a '%' starts none.
std::string_view conversionAt(std::string_view text) {
    for (std::string_view conversion : kConversions) {
        if (text.starts_with(conversion)) return conversion;
    }
    return {};
}

}  // namespace

void appendGrouped(std::string& out, uint64_t value) {
    // Holds the 20 digits of the largest uint64_t, so to_chars cannot run out of room.
    char digits[24];
    const size_t length = static_cast<size_t>(std::to_chars(digits, std::end(digits), value).ptr - digits);
    for (size_t i = 0; i < length; ++i) {
        // A comma goes where a multiple of three digits remains: 1234567 has length 7, so before i
        // = 1 and i = 4.
        if (i != 0 && (length - i) % 3 == 0) out += ',';
        out += digits[i];
    }
}

void appendPattern(std::string& out, std::string_view pattern, std::initializer_list<PatternArg> args,
                   Digits digits) {
    const PatternArg* next = args.begin();
    for (size_t at = pattern.find('%'); at != std::string_view::npos; at = pattern.find('%')) {
        out.append(pattern.substr(0, at));
        pattern.remove_prefix(at);
        const std::string_view conversion = conversionAt(pattern);
        // A lone '%', as in "50% done", stays literal and takes no argument.
        if (conversion.empty()) {
            out += '%';
            pattern.remove_prefix(1);
            continue;
        }
        const PatternArg arg = next != args.end() ? *next++ : PatternArg(uint64_t{0});
        if (conversion == "%s") {
            out.append(arg.text);
        } else if (conversion == "%'llu" && digits == Digits::Grouped) {
            appendGrouped(out, arg.number);
        } else {
            // "%'llu" with plain digits lands here too, in base 10.
            char text[24];
            out.append(text, std::to_chars(text, std::end(text), arg.number, conversion == "%llx" ? 16 : 10).ptr);
        }
        pattern.remove_prefix(conversion.size());
    }
    out.append(pattern);
}

std::string patternConversions(std::string_view pattern) {
    std::string conversions;
    // Searching from at + 1 gets past a '%' that added nothing.
    for (size_t at = pattern.find('%'); at != std::string_view::npos; at = pattern.find('%', at + 1)) {
        conversions += conversionAt(pattern.substr(at));
    }
    return conversions;
}

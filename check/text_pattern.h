// The patterns of pagelens-check's texts in either language: "%llu" takes the
// next number in decimal, "%'llu" in decimal grouped by thousands ("1,234,567",
// for a byte count a person reads; as "%llu" where digits are asked plain, in
// JSON), "%llx" in lower-case hexadecimal, "%s" the next name as its bytes.
// Filled in by hand, since a batch fills one for every finding.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct PatternArg {
    PatternArg(uint64_t value) : number(value) {}
    PatternArg(std::string_view value) : text(value), isText(true) {}
    PatternArg(const std::string& value) : text(value), isText(true) {}
    uint64_t number = 0;
    std::string_view text;
    bool isText = false;
};

// Whether "%'llu" groups its digits.
enum class Digits : uint8_t { Grouped, Plain };

// Appends pattern with its conversions filled from args, in order; a
// conversion past the last argument takes 0 or "".
void appendPattern(std::string& out, std::string_view pattern, std::initializer_list<PatternArg> args,
                   Digits digits = Digits::Grouped);

// The decimal digits of value in groups of three, "1,234,567".
void appendGrouped(std::string& out, uint64_t value);

// The conversions of a pattern in order, "%llu%llx": the same for both
// languages of a text, or one would fill in what the other does not.
std::string patternConversions(std::string_view pattern);

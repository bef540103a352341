// The text of findings and owners, shared by the writers. Every text in either
// language goes out through checkText, so the choice of language and
// encoding lives in one place.
#pragma once

#include <string>
#include <string_view>

#include "check/file_result.h"
#include "check/text_pattern.h"
#include "check/texts.h"
#include "platform/language.h"
#include "platform/text_encoding.h"
#include "tiff/structure.h"

using platform::Language;
using TextEncoding = platform::TextEncoding;

// How a run writes its texts, chosen once at start-up: the language
// (platform::messageLanguage) and, for Japanese, the encoding
// (platform::textEncoding: the locale's character set).
struct TextForm {
    Language language = Language::English;
    TextEncoding encoding = TextEncoding::Utf8;
    Digits digits = Digits::Grouped;  // byte counts of messages as a person reads them, "1,234,567"
};

// JSON is for programs: English, the same on every machine, numbers plain.
inline constexpr TextForm kJsonForm{Language::English, TextEncoding::Utf8, Digits::Plain};

std::string_view checkText(const check_texts::CheckText& text, TextForm form);
std::string_view japaneseText(const texts::Cp932Text& text, TextEncoding encoding);

// Lower-case hexadecimal digits of value, without leading zeros.
void appendHex(std::string& out, uint64_t value);

// The message of a finding, its numbers filled in.
// A note the finding carries (the value a policy refused and its rule) ends it.
std::string findingMessage(const StructureFacts& facts, const Finding& finding, TextForm form);
void appendFindingMessage(std::string& out, const StructureFacts& facts, const Finding& finding, TextForm form);

// "IFD0 StripOffsets(273) strip 3", "header", "IFD1 table": who claims a range.
std::string ownerText(const StructureFacts& facts, const Owner& owner);

// "DateTime(306)", or "tag(40000)" for a tag the table does not know.
std::string tagText(TagSpace space, uint16_t tag);
void appendTagText(std::string& out, TagSpace space, uint16_t tag);

// "IFD0.Exif", or "-" when the finding concerns no IFD.
void appendFindingIfdText(std::string& out, const StructureFacts& facts, const Finding& finding);

// Why a file could not be read.
const check_texts::CheckText& unreadableText(Readability readability);

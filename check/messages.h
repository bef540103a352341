// The text of findings and owners, shared by the writers. Every Japanese text
// goes out through japaneseText, so the choice of encoding lives in one place.
#pragma once

#include <string>
#include <string_view>

#include "check/file_result.h"
#include "check/texts.h"
#include "platform/text_encoding.h"
#include "tiff/structure.h"

// Chosen once per run (platform::textEncoding: the locale's character set);
// JSON is always UTF-8.
using TextEncoding = platform::TextEncoding;

std::string_view japaneseText(const texts::Cp932Text& text, TextEncoding encoding);

// Lower-case hexadecimal digits of value, without leading zeros.
void appendHex(std::string& out, uint64_t value);

// The message of a finding, its numbers filled in.
// A note the finding carries (the value a policy refused and its rule) ends it.
std::string findingMessage(const StructureFacts& facts, const Finding& finding, TextEncoding encoding);
void appendFindingMessage(std::string& out, const StructureFacts& facts, const Finding& finding,
                          TextEncoding encoding);

// "IFD0 StripOffsets(273) strip 3", "header", "IFD1 table": who claims a range.
std::string ownerText(const StructureFacts& facts, const Owner& owner);

// "DateTime(306)", or "tag(40000)" for a tag the table does not know.
std::string tagText(TagSpace space, uint16_t tag);
void appendTagText(std::string& out, TagSpace space, uint16_t tag);

// "IFD0.Exif", or "-" when the finding concerns no IFD.
void appendFindingIfdText(std::string& out, const StructureFacts& facts, const Finding& finding);

// Why a file could not be read.
const texts::Cp932Text& unreadableText(Readability readability);

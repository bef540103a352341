// Code page 932 and UTF-8, through iconv: readable expectations in the tests,
// and the readable form of the tool's texts.
#pragma once

#include <string>
#include <string_view>

// The CP932 bytes of a UTF-8 text; throws if a character has none.
std::string cp932(std::string_view utf8);

// The UTF-8 text of CP932 bytes; throws if they are not valid CP932.
std::string decodeCp932(std::string_view bytes);

// The tool's output in its two text forms: code page 932 (the C locale) and
// UTF-8 (a UTF-8 locale), and where each character of a line lands on screen.
#pragma once

#include <string>
#include <vector>

// The UTF-8 form of code page 932 output; every occurrence of a kept string
// (a file name or path written as its own bytes) is left as it is.
std::string utf8FromCp932(const std::string& text, const std::vector<std::string>& kept = {});

// POSIX builds only: the columns and locales of the C library.
#ifndef _WIN32

// Each line as the columns it fills on a terminal: ASCII stays, every other
// character becomes "#" or, when it is two columns wide, "##". Code page 932
// counts one column a byte; UTF-8 counts as wcwidth does in C.UTF-8.
std::string cp932Columns(const std::string& text);
std::string utf8Columns(const std::string& text);

// A UTF-8 locale that no machine has installed: the tools take it by its name.
inline constexpr const char* kUninstalledUtf8Locale = "xx_XX.UTF-8";

// The UTF-8 locales to run the tool in: C.UTF-8, kUninstalledUtf8Locale, and
// ja_JP.UTF-8 where it is installed.
std::vector<std::string> utf8Locales();
#endif

// Reading back what a program wrote to a file, and counting in it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The whole file from its start; "" when it cannot be opened.
inline std::string fileText(std::FILE* file) {
    std::string text;
    char chunk[65536];
    std::rewind(file);
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
    return text;
}

inline std::string fileText(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return "";
    std::string text = fileText(file);
    std::fclose(file);
    return text;
}

// How often what occurs in text, not overlapping.
inline size_t countOf(std::string_view text, std::string_view what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

// The tool's lines and messages as the tests expect them, each written here once
// from its readable form: cp932() of the UTF-8 text, printf (support/format.h)
// for the numbers. They never come from the tool's own tables, so that a wrong
// text there shows as a difference. Paths and names are raw bytes (they may hold
// code page 932) and are never passed through cp932().
#pragma once

#include <cstdint>
#include <string>

#include "support/tiff_builder.h"

// The /S heading, the first line of every Short report.
std::string shortHeading();

// The head of a detailed report: the file-name line, the size line and the
// header block of a header in this byte order pointing at firstIfd.
std::string fileNameLine(const std::string& fullPath);
std::string sizeLine(unsigned long long length);
std::string headerBlock(Order order, uint32_t firstIfd);
// The file-name line and the size line, where every report of a loaded file begins.
std::string fileLines(const std::string& fullPath, unsigned long long length);
std::string reportHead(const std::string& fullPath, unsigned long long length, Order order, uint32_t firstIfd);

// The IFD line and the entry column heading below it, readable (UTF-8) and as the tool writes it.
std::string ifdLinesUtf8(unsigned index, unsigned count, uint32_t next);
std::string ifdLines(unsigned index, unsigned count, uint32_t next);

// One entry line; valueText is already in the file's bytes (ASCII), suffix is
// the readable meaning suffix (" / ..."), if any.
std::string entryLine(unsigned index, int tag, unsigned type, const char* typeName, uint32_t count,
                      const char* tagName, const std::string& valueText, const std::string& suffix = "");

// The whole detailed report of emptyTiff(order), and its /S row.
std::string emptyTiffReport(const std::string& fullPath, Order order);
std::string emptyTiffRow(const std::string& displayName);

// Messages on standard error.
std::string notFound(const std::string& pattern);
std::string openError(const std::string& fullPath);
std::string sizeOver(const std::string& name, unsigned long long length);
std::string readError(const std::string& name);
std::string formatError(const std::string& name);
std::string writeFailure();
std::string outOfMemory();
std::string usageText();

// Every message of the tool, on the error stream (which flushes the report
// stream first, so a combined capture keeps the order of events). Each failure
// has exactly one message, from one of these.
#pragma once

#include <string_view>

#include "tiff/context.h"
#include "platform/load_file.h"

// The usage text, for a rejected command line.
void reportUsage();

// "ファイルが見つかりません : [name]": a pattern that matches nothing.
void reportNotFound(std::string_view name);

// The lines of a load (file name and size, outside /S), then its one message
// when it failed.
void reportLoad(const InspectionContext& context, const LoadFacts& facts);

// "TIFFファイル形式異常 : [name]": a bad header, or an IFD, entry or values
// outside the image, or an IFD chain that loops.
void reportFormatError(const InspectionContext& context);

// "空きメモリ不足": memory that could not be had, for the image or anything else.
void reportOutOfMemory();

// The report could not be written.
void reportWriteFailure();

// Loading one file whole into the image buffer, the header check, and the head
// of the file's report.
#pragma once

#include <cstdint>
#include <string>

#include "tiff/context.h"

// 1 when something exists at the path; 0 otherwise. Prints nothing.
int fileExists(const std::string* path);

// Replaces the run's one image buffer with a new one of exactly size bytes.
// 1 on success; 0 after the out-of-memory message, with no buffer held.
int allocateImage(uint32_t size);

// Releases the image buffer, if any; the entry point calls it at the end.
void releaseImage();

// Reads the file at filePath whole and checks its header; 1 on success, else 0
// after the one message of the failure.
int loadTiffFile(InspectionContext& context);

// The header check on an image already in memory: mark, version 42, first IFD
// offset of at least 8. On success the context describes the image; else 0 after
// the format-error message. size must be at least 8.
int acceptImage(InspectionContext& context, const uint8_t* bytes, uint32_t size);

// The per-file work on an image already in memory, as for a loaded file: the
// header check, then the report. For the fuzzer; size must be at least 8.
int inspectImage(InspectionContext& context, const uint8_t* bytes, uint32_t size);

// Header block (or, in Short mode, the summary heading) and the IFD walk.
int reportFile(InspectionContext& context);
int reportHeader(InspectionContext& context);

// "TIFFファイル形式異常 : [name]" on the error stream; every bound failure's message.
void reportFormatError(const InspectionContext& context);

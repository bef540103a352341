// The lines of the detailed report (every mode but /S): the file's name and
// size, the header block, each IFD's line and column heading, and each entry's
// line with its value text and meaning suffix.
#pragma once

#include <cstdint>

#include "platform/load_file.h"
#include "tiff/context.h"
#include "tiff/entry.h"
#include "tiff/ifd.h"
#include "tiff/header.h"

// "ファイル名：[path]" once the file is known to be there, and its size line
// once it has been opened.
void printFileLines(const InspectionContext& context, const LoadFacts& facts);

// The four lines of the header block.
void printHeaderBlock(const InspectionContext& context, const reader::TiffHeader& header);

// The IFD line and the entry column heading.
void printIfdLines(const InspectionContext& context, uint32_t ifdIndex, const reader::IfdTable& ifd);

// "  %02u : %d, %u(%9s)x%2u / %17s / " + value text + meaning suffix + "\n".
void printEntryLine(const InspectionContext& context, uint32_t entryIndex, const reader::DecodedEntry& decoded);

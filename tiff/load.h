// Loading one file whole into the image buffer, and the header check. Nothing
// here writes: the facts of the load go to report/, which writes its lines and
// its one message.
#pragma once

#include <cstdint>
#include <string>

#include "tiff/context.h"
#include "tiff/image_buffer.h"

// How a load ended, in the order the steps run.
enum class LoadOutcome {
    NoPath,       // the context names no file: nothing was tried
    NotFound,     // the file cannot be opened and is not there
    OpenFailed,   // it is there but cannot be opened
    SizeOver,     // its length lies outside 8 .. 4294967295
    OutOfMemory,  // no memory for its image
    ReadFailed,   // fewer bytes read than its length
    BadHeader,    // mark, version or first IFD offset wrong
    Loaded,
};

struct LoadFacts {
    LoadOutcome outcome = LoadOutcome::NoPath;
    bool opened = false;  // the file was opened, so its length was taken
    uint64_t length = 0;
};

// The header of a loaded image, each field in the file's byte order.
struct HeaderFacts {
    uint32_t mark = 0;  // 0x4949 ("II") or 0x4d4d ("MM")
    uint32_t version = 0;
    uint32_t firstIfd = 0;
};

HeaderFacts readHeader(const InspectionContext& context);

// kOk when something exists at the path; kFailed otherwise.
int fileExists(const std::string* path);

// Reads the file at the context's filePath whole into buffer and checks its
// header. kOk when loaded: the context then describes the image. Otherwise
// kFailed, and the context describes no image. listedAsRegularFile: the
// directory listing said the path is a regular file.
int loadTiffFile(InspectionContext& context, ImageBuffer& buffer, bool listedAsRegularFile, LoadFacts* facts);

// The header check on an image already in memory: mark, version 42, first IFD
// offset of at least 8. kOk with the context describing the image, else
// kFailed. size must be at least 8.
int acceptImage(InspectionContext& context, const uint8_t* bytes, uint32_t size);

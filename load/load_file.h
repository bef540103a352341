// Loading one file whole into memory, for any front end: the facts of how it
// went come back, and the caller writes its lines and messages from them.
// Nothing here looks at the bytes.
#pragma once

#include <cstdint>
#include <string>

#include "load/image_buffer.h"

// How a load ended, in the order the steps run.
enum class LoadOutcome {
    NotFound,     // the file cannot be opened and is not there
    OpenFailed,   // it is there but cannot be opened
    SizeOver,     // its length lies outside the limits asked for
    OutOfMemory,  // no memory for its image
    ReadFailed,   // fewer bytes read than its length
    Loaded,       // the buffer holds exactly its bytes
};

struct LoadFacts {
    LoadOutcome outcome = LoadOutcome::NotFound;
    bool opened = false;  // the file was opened, so its length was taken
    uint64_t length = 0;
};

// The lengths a caller takes; a file outside them is not read.
struct LengthLimits {
    uint64_t least = 0;
    uint64_t most = 0;
};

// Reads the file at path whole into buffer, in one request for its length.
// listedAsRegularFile: the directory listing said the path is a regular file.
LoadFacts loadFile(const std::string& path, bool listedAsRegularFile, LengthLimits limits, ImageBuffer& buffer);

// Opening and loading one file, for both front ends: the facts of how it went
// come back, and the caller writes its lines and messages from them. Nothing
// here looks at the bytes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file.h"
#include "platform/image_buffer.h"

// How a load ended, in the order the steps run.
enum class LoadOutcome {
    NotFound,     // the file cannot be opened and is not there
    OpenFailed,   // it is there but cannot be opened
    NotRegular,   // a FIFO, a device or the like, which is never read (length 0)
    SizeOver,     // its length lies outside the limits asked for
    OutOfMemory,  // no memory for its image
    ReadFailed,   // fewer bytes read than its length
    Loaded,       // the buffer holds exactly its bytes
};

// How an open for reading ended; only Opened leaves the file open for reading.
// Denied: whether it is there cannot be told, as a folder on the way may not be searched.
enum class OpenOutcome { Opened, NotFound, OpenFailed, NotRegular, Denied };

// Opens the file at path for reading. The open comes first: a file that opens
// exists, so the existence test is made only to tell a vanished file from one
// that cannot be opened or one behind a folder that may not be searched (a system call saved per file of a batch). A file that
// is not regular is looked at, never read; its length is 0.
OpenOutcome openToRead(const std::string& path, platform::InputFile& file);

struct LoadFacts {
    LoadOutcome outcome = LoadOutcome::NotFound;
    bool opened = false;  // the file was opened (or, when not regular, looked at), so its length is known
    uint64_t length = 0;
};

// The lengths a caller takes; a file outside them is not read.
struct LengthLimits {
    uint64_t least = 0;
    uint64_t most = 0;
};

// Reads the file at path whole into buffer, in one request for its length.
LoadFacts loadFile(const std::string& path, LengthLimits limits, ImageBuffer& buffer);

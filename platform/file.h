// The file layer: what loading needs of a file, on POSIX descriptors.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// True when something exists at the path (lstat succeeds; a dangling link counts).
bool pathExists(const std::string& path);

// An input file. A regular file is open (fd) with length st_size; anything else
// is never opened (fd -1) and has length 0, so a FIFO or a device is never read.
struct InputFile {
    int fd = -1;
    uint64_t length = 0;
};

// Opens a regular file read-only and takes its length; false when that fails.
// Anything else is not opened: true with length 0 when the user may read it,
// false when he may not or when it is a socket, as if its open had failed.
// listedAsRegularFile: the directory listing already gave the type, so no
// separate look at it is needed before the open.
bool openInputFile(const std::string& path, bool listedAsRegularFile, InputFile& file);

// Reads until size bytes are in, end of file or an error, retrying after a signal.
// Returns the number of bytes read: a short count means the read failed.
uint64_t readFully(InputFile& file, uint8_t* buffer, uint64_t size);

void closeInputFile(InputFile& file);

}  // namespace platform

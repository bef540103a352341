// The file layer: what loading needs of a file, on POSIX descriptors.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// True when something exists at the path (lstat succeeds; a dangling link counts).
bool pathExists(const std::string& path);

// An open input file. length is st_size for a regular file and 0 for anything
// else, so a FIFO or a device is never read.
struct InputFile {
    int fd = -1;
    uint64_t length = 0;
};

// Opens read-only and takes the length; false when either fails. Non-blocking,
// so opening a FIFO with no writer cannot hang the tool.
bool openInputFile(const std::string& path, InputFile& file);

// Reads until size bytes are in, end of file or an error, retrying after a signal.
// Returns the number of bytes read: a short count means the read failed.
uint64_t readFully(InputFile& file, uint8_t* buffer, uint64_t size);

void closeInputFile(InputFile& file);

}  // namespace platform

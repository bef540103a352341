// The file layer: what loading needs of a file.
//
// What both backends promise. The type and the length of a file are taken on
// the same open object that is then read, never on its name a second time, so a
// name swapped for something else between the look and the read cannot make the
// tool read what it did not look at. Only a regular file (a disk file, on
// Windows) is read; anything else is reported as such, with length 0, and never
// read. On POSIX nothing but a regular file is even opened for reading: the
// type is taken on a descriptor that only names the file (O_PATH: no driver
// code runs, no FIFO writer is let go), and the regular file is reopened for
// reading through that descriptor. On Windows the type comes from the opened
// handle itself (GetFileType), so a device there may be opened, though it is
// never read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The longest path name the system takes, in bytes.
size_t longestPathName();

// What is at a path: something (a dangling link counts), nothing, or no way to
// tell, as a folder on the way may not be searched.
enum class PathState { Exists, Missing, Denied };
PathState pathState(const std::string& path);

// An input file. A regular file is open for reading (fd) with its length;
// anything else is not (fd -1), with regular false and length 0.
struct InputFile {
    int fd = -1;
    // POSIX: the O_PATH descriptor the file was reopened through, kept open
    // until closeInputFile so that both go in one call; -1 elsewhere.
    int named = -1;
    uint64_t length = 0;
    bool regular = false;
};

// True when the path leads to a regular file, now open for reading, or to
// anything else the user may read (which is not opened for reading). False when
// it cannot be opened: missing, no right to read it, or a socket.
bool openInputFile(const std::string& path, InputFile& file);

// Reads until size bytes are in, end of file or an error, retrying after a signal.
// Returns the number of bytes read: a short count means the read failed.
uint64_t readFully(InputFile& file, uint8_t* buffer, uint64_t size);

void closeInputFile(InputFile& file);

}  // namespace platform

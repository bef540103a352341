// WriteFile on the standard handles, so the bytes reach a file or a pipe
// exactly as on POSIX (no "\r\n" for "\n"). A stream that is a console gets
// the same text as UTF-16 through WriteConsoleW instead, so that it reads right
// whatever the console's code page (chcp 65001 included). The run-time's own
// descriptors are put in binary mode too, for anything that writes through them.
#include "platform/system_output.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/console_text.h"

namespace platform {
namespace {

bool usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// Which of standard output and standard error is a console; asked once.
bool outputIsConsole = false;
bool errorIsConsole = false;
bool inputClosed = false;  // no standard input handle when the tool started

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return usable(handle) && GetConsoleMode(handle, &mode) != 0;
}

bool writeBytes(HANDLE handle, const char* data, size_t size) {
    constexpr size_t kChunk = size_t{1} << 30;
    while (size > 0) {
        DWORD want = static_cast<DWORD>(size < kChunk ? size : kChunk);
        DWORD written = 0;
        if (!WriteFile(handle, data, want, &written, nullptr) || written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

// The texts and the file names are code page 932 (the names are in the ANSI
// code page, which is 932 on the Japanese Windows the tool is made for).
bool writeConsole(HANDLE handle, const char* data, size_t size) {
    wchar_t units[kConsolePiece];
    std::string_view text(data, size);
    while (!text.empty()) {
        size_t piece = consolePieceLength(text, kConsolePiece);
        size_t count = consoleUnits(text.substr(0, piece), units, kConsolePiece);
        if (count == 0) return false;
        const wchar_t* next = units;
        while (count > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, next, static_cast<DWORD>(count), &written, nullptr) || written == 0) {
                return false;
            }
            next += written;
            count -= written;
        }
        text.remove_prefix(piece);
    }
    return true;
}

// Writes all of the bytes; false when the handle is missing or a write fails
// (a full disk, a closed pipe). Nothing to write never fails.
bool writeAll(DWORD which, bool console, const char* data, size_t size) {
    if (size == 0) return true;
    HANDLE handle = GetStdHandle(which);
    if (!usable(handle)) return false;
    return console ? writeConsole(handle, data, size) : writeBytes(handle, data, size);
}

}  // namespace

size_t consoleUnits(std::string_view piece, wchar_t* units, size_t room) {
    if (piece.empty()) return 0;
    int count = MultiByteToWideChar(932, 0, piece.data(), static_cast<int>(piece.size()), units,
                                    static_cast<int>(room));
    return count > 0 ? static_cast<size_t>(count) : 0;
}

bool prepareStandardStreams() {
    inputClosed = !usable(GetStdHandle(STD_INPUT_HANDLE));
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    outputIsConsole = isConsole(GetStdHandle(STD_OUTPUT_HANDLE));
    errorIsConsole = isConsole(GetStdHandle(STD_ERROR_HANDLE));
    return usable(GetStdHandle(STD_OUTPUT_HANDLE));
}

bool standardInputClosed() {
    return inputClosed;
}

bool standardOutputIsTerminal() {
    return outputIsConsole;
}

bool standardErrorIsTerminal() {
    return errorIsConsole;
}

size_t standardErrorColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (errorIsConsole && GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info) != 0) {
        const int columns = info.srWindow.Right - info.srWindow.Left + 1;
        if (columns > 0) return static_cast<size_t>(columns);
    }
    return 80;
}

bool writeStandardOutput(const char* data, size_t size) {
    return writeAll(STD_OUTPUT_HANDLE, outputIsConsole, data, size);
}

bool writeStandardError(const char* data, size_t size) {
    return writeAll(STD_ERROR_HANDLE, errorIsConsole, data, size);
}

}  // namespace platform

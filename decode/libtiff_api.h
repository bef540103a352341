// The libtiff functions the decoder calls, reached through one table. Where
// libtiff is a shared library, it is opened when the first image is to be
// decoded, not when the program starts: loading it and the codec libraries it
// needs costs a few milliseconds, and a run that decodes nothing (--no-decode,
// files whose images need no codec) never pays it. A static libtiff (the
// Windows build) fills the table with its own functions.
#pragma once

#include <tiffio.h>

#define PAGELENS_LIBTIFF_FUNCTIONS(X)                                                                          \
    X(TIFFClientOpenExt) X(TIFFClose) X(TIFFComputeStrip) X(TIFFCurrentRow) X(TIFFGetField)                  \
    X(TIFFGetFieldDefaulted) X(TIFFGetStrileOffset) X(TIFFIsCODECConfigured) X(TIFFIsTiled)                   \
    X(TIFFNumberOfStrips) X(TIFFNumberOfTiles) X(TIFFOpenOptionsAlloc) X(TIFFOpenOptionsFree)                 \
    X(TIFFOpenOptionsSetErrorHandlerExtR) X(TIFFOpenOptionsSetMaxSingleMemAlloc)                              \
    X(TIFFOpenOptionsSetWarningHandlerExtR) X(TIFFReadEncodedStrip) X(TIFFReadEncodedTile) X(TIFFReadScanline) \
    X(TIFFScanlineSize64) X(TIFFSetErrorHandler) X(TIFFSetSubDirectory) X(TIFFSetWarningHandler)              \
    X(TIFFStripSize64) X(TIFFTileSize64) X(TIFFVStripSize64) X(TIFFVTileSize64)

// Each member is named as the function it points at.
struct LibTiff {
#define PAGELENS_LIBTIFF_MEMBER(name) decltype(&::name) name = nullptr;
    PAGELENS_LIBTIFF_FUNCTIONS(PAGELENS_LIBTIFF_MEMBER)
#undef PAGELENS_LIBTIFF_MEMBER
};

// The table, loaded once (threads that ask meanwhile wait); null when the
// library or one of its functions could not be found. libtiff's global
// handlers, which print to standard error, are silenced before it is given out.
const LibTiff* libtiff();

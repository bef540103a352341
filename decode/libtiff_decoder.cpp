// Decoding through libtiff: the file is opened by its client API over the
// bytes the check holds (mapped where the file is in memory, read through
// FileBytes::readAt where it is not), each sound image IFD is set by the
// offset the walk found, and every strip or tile is read in full into one
// reused buffer. Errors and warnings come to handlers of this file's own, so
// nothing is printed and each message belongs to the piece being decoded.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "decode/decode_findings.h"
#include "decode/libtiff_api.h"

namespace {

// What the decoder said while one piece was decoded.
struct Messages {
    bool error = false;      // an error, or a warning that the data ran out
    bool ranOut = false;     // the first such message says the stream ended
    std::string reason;      // the first such message, "Module: text"
    uint32_t row = 0;        // the decoder's row then, where it counts rows as it goes (JPEG)
    void clear() { *this = Messages{}; }
};

// The file as libtiff's client procedures see it.
struct Source {
    const LibTiff* lib = nullptr;
    FileBytes* file = nullptr;
    uint64_t position = 0;
    Messages messages;
};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Messages that say the stream ended before the rows it must hold: libtiff's
// own codecs ("Not enough data", LZW's missing end code, the fax decoders'
// premature end of file), LZMA's "no progress is possible", and libjpeg's
// warnings of an end of data (it fills the rest of the image and goes on).
bool saysDataRanOut(std::string_view text) {
    return contains(text, "Not enough data") || contains(text, "not terminated with EOI") ||
           contains(text, "Premature EOF") || contains(text, "no progress is possible") ||
           contains(text, "lack of data") || contains(text, "Premature end of JPEG file") ||
           contains(text, "premature end of data segment");
}

std::string formatted(const char* module, const char* format, va_list arguments) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    std::string message;
    if (module != nullptr && module[0] != '\0') {
        message = module;
        message += ": ";
    }
    message += text;
    // One line of the report: a control byte from a crafted file's field, or a
    // codec's line end, is a space.
    for (char& c : message) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    while (!message.empty() && message.back() == ' ') message.pop_back();
    return message;
}

void record(Messages& messages, std::string message, bool ranOut, uint32_t row) {
    if (messages.error) return;
    messages.error = true;
    messages.ranOut = ranOut;
    messages.reason = std::move(message);
    messages.row = row;
}

int onError(TIFF* tiff, void* user, const char* module, const char* format, va_list arguments) {
    std::string message = formatted(module, format, arguments);
    bool ranOut = saysDataRanOut(message);
    Source& source = *static_cast<Source*>(user);
    record(source.messages, std::move(message), ranOut, source.lib->TIFFCurrentRow(tiff));
    return 1;  // handled: nothing goes to libtiff's global handlers
}

// A warning is no fault of the stream (an unknown tag, a line of a fax page
// that libtiff mends), except one that says the data ended early: libtiff and
// libjpeg then fill the missing rows and report success.
int onWarning(TIFF* tiff, void* user, const char* module, const char* format, va_list arguments) {
    std::string message = formatted(module, format, arguments);
    if (saysDataRanOut(message)) {
        Source& source = *static_cast<Source*>(user);
        record(source.messages, std::move(message), true, source.lib->TIFFCurrentRow(tiff));
    }
    return 1;
}

Source& sourceOf(thandle_t handle) { return *static_cast<Source*>(handle); }

tmsize_t readProc(thandle_t handle, void* out, tmsize_t size) {
    Source& source = sourceOf(handle);
    FileBytes& file = *source.file;
    if (size <= 0 || source.position >= file.size) return 0;
    uint64_t length = std::min<uint64_t>(static_cast<uint64_t>(size), file.size - source.position);
    if (file.whole != nullptr) {
        std::memcpy(out, file.whole + source.position, static_cast<size_t>(length));
    } else if (!file.readAt(source.position, length, static_cast<uint8_t*>(out))) {
        file.readFailed = true;
        return -1;
    }
    source.position += length;
    return static_cast<tmsize_t>(length);
}

tmsize_t writeProc(thandle_t, void*, tmsize_t) { return 0; }

toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    Source& source = sourceOf(handle);
    uint64_t base = whence == SEEK_CUR ? source.position : whence == SEEK_END ? source.file->size : 0;
    if (offset > UINT64_MAX - base) return static_cast<toff_t>(-1);
    source.position = base + offset;
    return source.position;
}

int closeProc(thandle_t) { return 0; }

toff_t sizeProc(thandle_t handle) { return sourceOf(handle).file->size; }

// A file held whole is handed over as it is: libtiff then decodes its strips
// where they lie, without copying them. It never writes to a map opened to read.
int mapProc(thandle_t handle, void** base, toff_t* size) {
    const FileBytes& file = *sourceOf(handle).file;
    if (file.whole == nullptr) return 0;
    *base = const_cast<uint8_t*>(file.whole);
    *size = file.size;
    return 1;
}

void unmapProc(thandle_t, void*, toff_t) {}

struct OpenFile {
    const Source& source;
    TIFF* tiff = nullptr;
    ~OpenFile() {
        if (tiff != nullptr) source.lib->TIFFClose(tiff);
    }
};

// One image's pieces: how many rows each holds and what they decode to.
struct Piece {
    uint32_t index = 0;
    uint32_t firstRow = 0;  // in the image
    uint32_t rows = 0;
    uint16_t plane = 0;     // the sample it holds, where the samples lie in planes apart
    uint64_t needed = 0;  // bytes its rows decode to
};

struct ImageDecoder {
    TIFF* tiff_;
    Source& source_;
    bool tiled_;

    const LibTiff& lib() const { return *source_.lib; }

    uint64_t pieceCount() const { return tiled_ ? lib().TIFFNumberOfTiles(tiff_) : lib().TIFFNumberOfStrips(tiff_); }

    // The buffer one whole piece needs.
    uint64_t pieceSize() const {
        return static_cast<uint64_t>(tiled_ ? lib().TIFFTileSize64(tiff_) : lib().TIFFStripSize64(tiff_));
    }

    Piece piece(uint32_t index) const {
        Piece piece;
        piece.index = index;
        uint32_t length = 0, rowsPerStrip = 0;
        if (tiled_) {
            uint32_t width = 0, tileWidth = 0;
            lib().TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &width);
            lib().TIFFGetField(tiff_, TIFFTAG_TILEWIDTH, &tileWidth);
            lib().TIFFGetField(tiff_, TIFFTAG_TILELENGTH, &length);
            uint32_t across = tileWidth == 0 ? 1 : std::max<uint32_t>(1, (width + tileWidth - 1) / tileWidth);
            uint32_t planes = separatePlanes() ? samples() : 1;
            uint32_t perPlane = std::max<uint32_t>(1, lib().TIFFNumberOfTiles(tiff_) / planes);
            uint64_t first = uint64_t{index % perPlane / across} * length;
            piece.firstRow = static_cast<uint32_t>(std::min<uint64_t>(first, UINT32_MAX));
            piece.rows = length;
        } else {
            lib().TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &length);
            if (length == 0) return piece;
            lib().TIFFGetFieldDefaulted(tiff_, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
            rowsPerStrip = std::max<uint32_t>(1, std::min(rowsPerStrip, length));
            uint32_t perPlane = std::max<uint32_t>(1, lib().TIFFComputeStrip(tiff_, length - 1, 0) + 1);
            uint64_t first = uint64_t{index % perPlane} * rowsPerStrip;
            piece.plane = static_cast<uint16_t>(std::min<uint32_t>(index / perPlane, UINT16_MAX));
            piece.firstRow = static_cast<uint32_t>(std::min<uint64_t>(first, UINT32_MAX));
            piece.rows = first >= length ? 0 : static_cast<uint32_t>(std::min<uint64_t>(rowsPerStrip, length - first));
        }
        piece.needed = rowsSize(piece.rows);
        return piece;
    }

    // Decodes the first size bytes of a piece; false on any fault the decoder reports.
    bool decode(const Piece& piece, uint8_t* out, uint64_t size) {
        source_.messages.clear();
        tmsize_t wanted = static_cast<tmsize_t>(size);
        tmsize_t got = tiled_ ? lib().TIFFReadEncodedTile(tiff_, piece.index, out, wanted)
                              : lib().TIFFReadEncodedStrip(tiff_, piece.index, out, wanted);
        // The fax decoders stop without a word where the data ends (a strip
        // cut inside a line): the only silent failure of libtiff's decoders.
        if (got < 0 && !source_.messages.error) {
            record(source_.messages, "the decoder stops at the end of the data, giving no reason", true, 0);
        }
        return !source_.messages.error;
    }

    bool separatePlanes() const {
        uint16_t planar = PLANARCONFIG_CONTIG;
        lib().TIFFGetFieldDefaulted(tiff_, TIFFTAG_PLANARCONFIG, &planar);
        return planar == PLANARCONFIG_SEPARATE;
    }

    uint16_t samples() const {
        uint16_t count = 1;
        lib().TIFFGetFieldDefaulted(tiff_, TIFFTAG_SAMPLESPERPIXEL, &count);
        return std::max<uint16_t>(count, 1);
    }

    // A strip whose rows decode to more than the buffer may hold, row by row
    // into a buffer of one row: libtiff reads its stream as it goes. The rows
    // decoded are counted in rowsDone.
    bool decodeRows(const Piece& piece, uint8_t* row, uint32_t& rowsDone) {
        source_.messages.clear();
        for (rowsDone = 0; rowsDone < piece.rows; ++rowsDone) {
            int read = lib().TIFFReadScanline(tiff_, row, piece.firstRow + rowsDone, piece.plane);
            if (read < 0 && !source_.messages.error) {
                record(source_.messages, "the decoder stops at the end of the data, giving no reason", true, 0);
            }
            if (source_.messages.error || source_.file->readFailed) return false;
        }
        return true;
    }

    // How far a piece that failed decodes, as bytes: the most whole rows that
    // decode without a fault, found by halving; or, where the decoder cannot
    // stop inside a piece (JPEG's subsampled data) but counts its rows, the
    // rows it had done at the fault.
    uint64_t decodedBytes(const Piece& piece, uint8_t* out) {
        Messages failure = source_.messages;
        uint32_t counted = 0;
        if (failure.row > piece.firstRow && failure.row - piece.firstRow < piece.rows) {
            counted = failure.row - piece.firstRow;
        }
        uint32_t good = 0, bad = piece.rows;
        while (bad - good > 1) {
            uint32_t middle = good + (bad - good) / 2;
            if (decode(piece, out, rowsSize(middle))) good = middle;
            else bad = middle;
        }
        source_.messages = failure;
        return rowsSize(std::max(good, counted));
    }

    uint64_t rowsSize(uint32_t rows) const {
        if (rows == 0) return 0;
        return static_cast<uint64_t>(tiled_ ? lib().TIFFVTileSize64(tiff_, rows) : lib().TIFFVStripSize64(tiff_, rows));
    }
};

Finding pieceFinding(const StructureFacts& facts, FindingId id, uint32_t index, bool tiled, uint64_t offset) {
    Finding finding = imageFinding(facts, id, index, offset);
    finding.hasTag = true;
    finding.tag = tiled ? tags::kTileOffsets : tags::kStripOffsets;
    return finding;
}

// The memory budget's finding, once for the file, when a piece needs more.
void addOverBudget(DecodeFindings& findings, uint64_t budget) {
    for (const Finding& finding : findings.facts.findings) {
        if (finding.id == FindingId::MemoryBudget) return;
    }
    Finding finding = makeFinding(FindingId::MemoryBudget);
    finding.detail[0] = budget >> 20;
    findings.add(kNoIfd, finding);
}

// Decodes every piece of image IFD index; the pieces not decoded are counted.
void decodeImage(TIFF* tiff, Source& source, DecodeFindings& findings, uint32_t index, DecodeTally& tally,
                 DecodeBuffers& buffers) {
    const LibTiff& lib = *source.lib;
    StructureFacts& facts = findings.facts;
    const ImageData& image = facts.ifds[index].image;
    source.messages.clear();
    if (!lib.TIFFSetSubDirectory(tiff, facts.ifds[index].offset) ||
        static_cast<bool>(lib.TIFFIsTiled(tiff)) != image.tiled) {
        // An image the structure check passed but libtiff does not read (such
        // as RGB of 5, 6 and 5 bits): not decoded here, with libtiff's reason.
        tally.notDecoded += image.pieces;
        addUnsupported(findings, index,
                       source.messages.error ? source.messages.reason : "libtiff does not read the image");
        return;
    }
    ImageDecoder decoder{tiff, source, image.tiled};
    uint64_t pieces = std::min(decoder.pieceCount(), image.pieces);
    tally.notDecoded += image.pieces - pieces;
    uint64_t size = decoder.pieceSize();
    uint64_t budget = findings.settings.memoryBudget;
    // A strip too large to decode whole is decoded row by row, but for JPEG,
    // whose subsampled data libtiff reads by whole strips only.
    bool byRows = size > budget && !image.tiled && image.compression != 6 && image.compression != 7;
    if (byRows) size = static_cast<uint64_t>(lib.TIFFScanlineSize64(tiff));
    if (size == 0 || size > budget) {
        tally.notDecoded += pieces;
        if (size > budget) addOverBudget(findings, budget);
        return;
    }
    if (buffers.pixels.size() < size) buffers.pixels.resize(static_cast<size_t>(size));
    for (uint64_t k = 0; k < pieces && !source.file->readFailed; ++k) {
        Piece piece = decoder.piece(static_cast<uint32_t>(k));
        uint32_t rowsDone = 0;
        bool decoded = byRows ? decoder.decodeRows(piece, buffers.pixels.data(), rowsDone)
                              : decoder.decode(piece, buffers.pixels.data(), piece.needed);
        if (decoded) {
            ++tally.decoded;
            continue;
        }
        if (source.file->readFailed) return;
        ++tally.failed;
        FindingId id = source.messages.ranOut ? FindingId::DataShort : FindingId::DataCorrupt;
        uint64_t offset = lib.TIFFGetStrileOffset(tiff, piece.index);
        Finding finding = pieceFinding(facts, id, index, image.tiled, offset);
        std::string reason = source.messages.reason;
        finding.detail[0] = k;
        finding.detail[1] = piece.needed;
        finding.detail[2] = byRows ? uint64_t{rowsDone} * size : decoder.decodedBytes(piece, buffers.pixels.data());
        findings.add(index, finding, reason);
    }
}

}  // namespace

bool decoderBuilt() { return true; }

void decodeImages(FileBytes& file, const CheckSettings& settings, StructureFacts& facts, DecodeTally& tally,
                  DecodeBuffers& buffers) {
    DecodeFindings findings{settings, facts};
    Source source;
    source.file = &file;
    OpenFile open{source};
    bool any = false;
    for (uint32_t index = 0; index < facts.ifds.size(); ++index) {
        const ImageData& image = facts.ifds[index].image;
        if (!image.present) continue;
        if (!image.sound || file.readFailed) {
            tally.notDecoded += image.pieces;
            continue;
        }
        if (decodedByStructure(image)) {
            tally.decoded += image.pieces;
            continue;
        }
        if (source.lib == nullptr) source.lib = libtiff();
        if (source.lib == nullptr) {
            tally.notDecoded += image.pieces;
            addUnsupported(findings, index, "libtiff could not be loaded");
            continue;
        }
        const LibTiff& lib = *source.lib;
        if (image.compression > UINT16_MAX || !lib.TIFFIsCODECConfigured(static_cast<uint16_t>(image.compression))) {
            tally.notDecoded += image.pieces;
            addUnsupported(findings, index);
            continue;
        }
        if (!any) {
            any = true;
            TIFFOpenOptions* options = lib.TIFFOpenOptionsAlloc();
            // Each allocation of libtiff's within the file's budget.
            lib.TIFFOpenOptionsSetMaxSingleMemAlloc(
                options, static_cast<tmsize_t>(std::min<uint64_t>(settings.memoryBudget, INT64_MAX)));
            lib.TIFFOpenOptionsSetErrorHandlerExtR(options, onError, &source);
            lib.TIFFOpenOptionsSetWarningHandlerExtR(options, onWarning, &source);
            // "h": the header only, each IFD set by its offset below; "c": the
            // strips as the file has them, not chopped into smaller ones.
            open.tiff = lib.TIFFClientOpenExt("", "rhc", &source, readProc, writeProc, seekProc, closeProc, sizeProc,
                                              mapProc, unmapProc, options);
            lib.TIFFOpenOptionsFree(options);
        }
        if (open.tiff == nullptr) {
            tally.notDecoded += image.pieces;
            addUnsupported(findings, index,
                           source.messages.error ? source.messages.reason : "libtiff does not read the file");
            continue;
        }
        decodeImage(open.tiff, source, findings, index, tally, buffers);
    }
    findings.addOmitted();
}

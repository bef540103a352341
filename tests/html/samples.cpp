/*
 * Builds HTML report sections from hand-written facts, with no TIFF file parsed on the way, and
 * builds the real TIFF that one of those sections describes. writeSample picks a writer by name;
 * each writer puts together owners, byte ranges and findings, points an HtmlFile at them and
 * passes it to writeHtmlFileSection. The ranges and the HtmlFile only refer to these arrays, so
 * the arrays must live until that call returns. writeLayout and layoutTiff share the kLayout
 * constants, and a change to one side's bytes needs the same change on the other.
 */
#include "html/samples.h"

#include <vector>

#include "support/check_builder.h"

namespace html_samples {

namespace {

HtmlOwner fieldOwner(uint16_t tag, std::string_view name) {
    HtmlOwner owner;
    owner.ifdPath = "IFD0";
    owner.tag = tag;
    owner.tagName = name;
    return owner;
}

HtmlOwner ifdOwner() {
    HtmlOwner owner;
    owner.ifdPath = "IFD0";
    return owner;
}

// Strips are numbered from 0, and the owner names the piece itself and leaves the tag fields
// alone, unlike fieldOwner.
HtmlOwner stripOwner(uint64_t number) {
    HtmlOwner owner;
    owner.ifdPath = "IFD0";
    owner.piece = PieceKind::Strip;
    owner.pieceNumber = number;
    return owner;
}

// The result keeps a view of owners and no copy, so pass a named array or vector that outlives the
// range. Without owners the range belongs to nothing, as the header and the gaps do.
HtmlRange range(SampleRange bytes, RangeKind kind, std::span<const HtmlOwner> owners = {}) {
    HtmlRange made;
    made.start = bytes.start;
    made.end = bytes.end;
    made.kind = kind;
    made.owners = owners;
    return made;
}

// The path is set to IFD0 here; a finding about the whole file has to clear it afterwards, as
// writeLayout does.
HtmlFinding finding(std::string_view id, HtmlSeverity severity, uint64_t offset, std::optional<uint16_t> tag,
                    std::string_view tagName, std::string_view message) {
    HtmlFinding made;
    made.id = id;
    made.severity = severity;
    made.offset = offset;
    made.ifdPath = "IFD0";
    made.tag = tag;
    made.tagName = tagName;
    made.message = message;
    return made;
}

// The report of layoutTiff() as pagelens-check gives it.
void writeLayout(HtmlReport& report) {
    static const HtmlOwner ifd[] = {ifdOwner()};
    // The four values fill the space between the IFD and the first strip: two LONG offsets take
    // 170 to 178, the resolutions 8 bytes each up to 194, the text 6 bytes up to 200.
    // StripByteCounts has no range, since its two SHORTs fit inside the IFD entry.
    static const HtmlOwner offsets[] = {fieldOwner(273, "StripOffsets")};
    static const HtmlOwner xResolution[] = {fieldOwner(282, "XResolution")};
    static const HtmlOwner yResolution[] = {fieldOwner(283, "YResolution")};
    static const HtmlOwner software[] = {fieldOwner(305, "Software")};
    static const HtmlOwner strip0[] = {stripOwner(0)};
    static const HtmlOwner strip1[] = {stripOwner(1)};
    static const HtmlOwner description[] = {fieldOwner(270, "ImageDescription")};
    // The shared bytes 880 to 940 form one range with two owners. Strip 1 alone is therefore cut
    // to 700 to 880 and the description to 940 to 1000, which lets the map cover the file without
    // a byte counted twice.
    static const HtmlOwner both[] = {stripOwner(1), fieldOwner(270, "ImageDescription")};
    HtmlRange overlap = range(kLayoutOverlap, RangeKind::ImageData, both);
    overlap.overlap = true;
    const HtmlRange map[] = {
        range(kLayoutHeader, RangeKind::Header),
        range(kLayoutIfd, RangeKind::IfdTable, ifd),
        range({170, 178}, RangeKind::Value, offsets),
        range({178, 186}, RangeKind::Value, xResolution),
        range({186, 194}, RangeKind::Value, yResolution),
        range({194, 200}, RangeKind::Value, software),
        range(kLayoutFirstStrip, RangeKind::ImageData, strip0),
        range(kLayoutGap, RangeKind::Unreferenced),
        range({kLayoutGap.end, kLayoutOverlap.start}, RangeKind::ImageData, strip1),
        overlap,
        range({kLayoutOverlap.end, kLayoutSize}, RangeKind::Value, description),
    };
    HtmlFinding unused = finding("bytes-unused", HtmlSeverity::Info, kLayoutGap.start, std::nullopt, "",
                                 "100 bytes that nothing refers to");
    unused.ifdPath = "";
    const HtmlFinding findings[] = {
        finding("data-overlap", HtmlSeverity::Error, kLayoutOverlap.start, 270, "ImageDescription",
                "60 bytes overlap another structure"),
        unused,
    };
    static const HtmlImageFacts image{"40 × 16 px", "8 bits", "BlackIsZero", "uncompressed", "72 dpi", 1};
    HtmlFile file;
    file.name = kLayoutName;
    file.verdict = HtmlVerdict::Errors;
    file.errors = 1;
    file.infos = 1;
    file.size = kLayoutSize;
    file.ifdCount = 1;
    file.findings = findings;
    file.map = map;
    file.image = &image;
    writeHtmlFileSection(report, file);
}

// Header, a million strips of 100 bytes each padded by 2 unreferenced bytes,
// the two arrays of offsets and byte counts, the IFD: every kind alternates at
// a scale where a pixel holds hundreds of ranges.
void writeMillion(HtmlReport& report) {
    constexpr uint64_t kStrips = 1000000, kStripLength = 100, kPadding = 2;
    // Sized in full before the loop, because each strip's range points at its element; growing the
    // vector along the way could move the elements and leave earlier ranges dangling.
    std::vector<HtmlOwner> owners(kStrips);
    std::vector<HtmlRange> map;
    // One header, two ranges a strip, two arrays and the IFD.
    map.reserve(2 * kStrips + 4);
    map.push_back(range({0, 8}, RangeKind::Header));
    uint64_t at = 8;
    for (uint64_t i = 0; i < kStrips; ++i) {
        owners[i] = stripOwner(i);
        map.push_back(range({at, at + kStripLength}, RangeKind::ImageData, {&owners[i], 1}));
        map.push_back(range({at + kStripLength, at + kStripLength + kPadding}, RangeKind::Unreferenced));
        at += kStripLength + kPadding;
    }
    static const HtmlOwner offsets[] = {fieldOwner(273, "StripOffsets")};
    static const HtmlOwner counts[] = {fieldOwner(279, "StripByteCounts")};
    static const HtmlOwner ifd[] = {ifdOwner()};
    // Each array holds one 4-byte number a strip, 4,000,000 bytes.
    map.push_back(range({at, at + 4 * kStrips}, RangeKind::Value, offsets));
    at += 4 * kStrips;
    map.push_back(range({at, at + 4 * kStrips}, RangeKind::Value, counts));
    at += 4 * kStrips;
    // An IFD of ten entries: a 2-byte count, 12 bytes an entry and a 4-byte link make 126 bytes,
    // so the file ends at 110,000,134.
    map.push_back(range({at, at + 2 + 12 * 10 + 4}, RangeKind::IfdTable, ifd));
    at += 2 + 12 * 10 + 4;
    const HtmlFinding findings[] = {
        finding("bytes-unused", HtmlSeverity::Info, 108, std::nullopt, "",
                "1000000 stretches of bytes that nothing refers to, 2000000 bytes in all"),
    };
    HtmlFile file;
    file.name = "million_strips.tif";
    file.verdict = HtmlVerdict::Ok;
    file.infos = 1;
    file.size = at;
    file.ifdCount = 1;
    file.findings = findings;
    file.map = map;
    writeHtmlFileSection(report, file);
}

// One strip fills 2 GiB; the 20-byte IFD after it is a hundred-thousandth of a pixel.
void writeSmallIfd(HtmlReport& report) {
    // The 64-bit operand matters: shifting a plain int this far would not fit its positive range.
    constexpr uint64_t kSize = uint64_t{1} << 31;
    static const HtmlOwner strip0[] = {stripOwner(0)};
    static const HtmlOwner ifd[] = {ifdOwner()};
    const HtmlRange map[] = {
        range({0, 8}, RangeKind::Header),
        range({8, kSize - 20}, RangeKind::ImageData, strip0),
        range({kSize - 20, kSize}, RangeKind::IfdTable, ifd),
    };
    HtmlFile file;
    file.name = "large_scan.tif";
    file.verdict = HtmlVerdict::Warnings;
    file.warnings = 1;
    file.size = kSize;
    file.ifdCount = 1;
    const HtmlFinding findings[] = {
        finding("tag-missing", HtmlSeverity::Warning, kSize - 20, 296, "ResolutionUnit",
                "a tag the image needs is missing"),
    };
    file.findings = findings;
    file.map = map;
    writeHtmlFileSection(report, file);
}

// Names as a file system may hold them: markup characters, Shift_JIS bytes,
// controls, a surrogate and a noncharacter in UTF-8 form, a lone lead byte.
void writeOddNames(HtmlReport& report) {
    // A hex escape takes in every hex digit that follows, so the character after one must not be
    // such a digit; here it is a dot, a hyphen, another escape or the end.
    static constexpr std::string_view kOddNames[] = {
        "<b>\"fax\" & 'scan'</b>.tif",
        "\x83\x65\x83\x58\x83\x67.tif",
        "tab\there\x01\x7f.tif",
        "\xed\xa0\x80-\xef\xbf\xbe-\xc2\x85.tif",
        "\xe3\x81",
        "日本語の名前.tif",
    };
    for (std::string_view name : kOddNames) {
        HtmlFile file;
        file.name = name;
        // An unreadable file gets no size, map, findings or image, so the section rests on the
        // name and verdict alone.
        file.verdict = HtmlVerdict::Unreadable;
        writeHtmlFileSection(report, file);
    }
}

}  // namespace

Bytes layoutTiff() {
    constexpr uint16_t kAscii = 2, kShort = 3, kLong = 4;
    CheckImage image = soundGray(Order::II, false);
    // The entry count fixes where the values start: 8 + 2 + 13 × 12 + 4 = 170. One entry more
    // would take 12 further bytes and no longer match kLayoutIfd.
    removeEntry(image, 277);  // SamplesPerPixel 1 is the default
    setEntry(image, numbers(Order::II, 256, kShort, {40}));
    setEntry(image, numbers(Order::II, 257, kShort, {16}));
    setEntry(image, numbers(Order::II, 278, kShort, {10}));
    const uint64_t descriptionLength = kLayoutSize - kLayoutOverlap.start;
    setEntry(image, pointing(270, kAscii, descriptionLength, kLayoutOverlap.start));
    // The type must stay LONG: two SHORTs would fit in the entry, and the range 170 to 178 would
    // vanish.
    setEntry(image, numbers(Order::II, 273, kLong, {kLayoutFirstStrip.start, kLayoutGap.end}));
    // The counts are 400 and 240, that is 10 and 6 rows of 40 one-byte pixels. The second strip
    // thus runs from 700 to 940, 60 bytes into the description at 880.
    setEntry(image, numbers(Order::II, 279, kShort,
                            {kLayoutFirstStrip.end - kLayoutFirstStrip.start, kLayoutOverlap.end - kLayoutGap.end}));
    setEntry(image, text(305, "scan2"));
    image.strip = Bytes(kLayoutFirstStrip.end - kLayoutFirstStrip.start, 0x80);
    image.extra.push_back({kLayoutGap.end, Bytes(kLayoutOverlap.end - kLayoutGap.end, 0x40)});
    // The closing zero byte belongs to the count of 120, so 119 letters precede it.
    Bytes description(descriptionLength - 1, 'd');
    description.push_back(0);
    image.extra.push_back({kLayoutOverlap.start, description});
    return build(image);
}

// Names must match exactly. An unknown one returns before anything is written to the report.
bool writeSample(HtmlReport& report, std::string_view name) {
    if (name == "layout") {
        writeLayout(report);
    } else if (name == "million") {
        writeMillion(report);
    } else if (name == "small-ifd") {
        writeSmallIfd(report);
    } else if (name == "odd-names") {
        writeOddNames(report);
    } else {
        return false;
    }
    return true;
}

}  // namespace html_samples

/*
 * Turns plain structs describing checked files into HTML text, appended to report.buffer and
 * written to the stdio file in blocks. The calls have a fixed order: beginHtmlReport resets the
 * report and writes the head, writeHtmlFileSection runs once per file, and endHtmlReport adds
 * totals from the counters those calls left. In each section the byte map is laid out as shapes
 * first, because the bar's ids and the findings' links both depend on it. Class names and ids tie
 * the markup to the style text, so both must change together. A failed write only sets a flag,
 * which endHtmlReport returns.
 */
#include "check/html_report.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "check/html_bar.h"
#include "check/html_escape.h"
#include "check/html_texts.h"
#include "check/text_pattern.h"

namespace {

namespace t = html_texts;
using platform::Language;

// The buffer goes to the file once it holds this much.
constexpr size_t kFlushAt = size_t{64} << 10;

// In the same units as kBarWidth. The svg's height, its viewBox and every rect use this value, so
// a shape fills the bar from top to bottom.
constexpr int kBarHeight = 28;

// A tooltip names this many owners of a range and counts the others.
constexpr size_t kMaxOwnersShown = 4;

// The summary must come first, but it is complete only after the last file, and
// neither the rows nor the sections may pile up in memory or in a temporary
// file. So each file's summary row is written just before its section, and the
// page's style gathers them: the sections are display:contents, which makes the
// rows and the details items of the body's flex column, and `order` puts every
// row (order 1) above every detail (order 3). The totals, written last, take
// order 0 and stand under the heading. The page in the file is then final from
// its first byte on, and a batch cut short still leaves a readable report of
// the files done.
//
// The views need no script: each is a link to an empty element before the
// sections (#view-errors, #view-warnings, #view-all), and while it is the
// page's target, a rule hides the sections whose data-verdict it leaves out,
// row and detail together.
constexpr std::string_view kStyle =
    "body{font-family:sans-serif;margin:16px;display:flex;flex-direction:column;color:#222}\n"
    "h1{order:0;font-size:1.4em;margin:0 0 12px}\n"
    ".row{order:1;display:grid;grid-template-columns:minmax(16em,1fr) 7em 4.5em 4.5em 4.5em 8em 4.5em 5em;"
    "gap:0 8px;padding:3px 4px;border-bottom:1px solid #ddd}\n"
    ".row>span:nth-child(n+3){text-align:right}\n"
    ".row.head{font-weight:bold;border-bottom:2px solid #888}\n"
    ".row.total{order:0;font-weight:bold;border-bottom:2px solid #888}\n"
    ".row.total>span.wide{grid-column:2/-1;text-align:left}\n"
    ".row>span.facts{grid-column:1/-1;text-align:left;font-size:.85em;color:#555}\n"
    ".ids{order:0;margin:4px 0}\n"
    ".views{order:1;margin:10px 0 6px}\n"
    ".views a{margin-left:12px}\n"
    ".view{display:none}\n"
    "#view-errors:target~.file[data-verdict=ok],#view-errors:target~.file[data-verdict=warnings],"
    "#view-warnings:target~.file[data-verdict=ok]{display:none}\n"
    "#view-errors:target~.views a[href=\"#view-errors\"],#view-warnings:target~.views a[href=\"#view-warnings\"],"
    "#view-all:target~.views a[href=\"#view-all\"]{font-weight:bold;text-decoration:none;color:inherit}\n"
    "table.facts{border-collapse:collapse;font-size:.9em;margin:4px 0}\n"
    ".facts th,.facts td{padding:1px 10px 1px 0;text-align:left}\n"
    ".legend{order:2;margin:14px 0 4px}\n"
    ".legend span{margin-right:14px;white-space:nowrap}\n"
    ".legend svg{vertical-align:middle;margin-right:4px}\n"
    ".file{display:contents}\n"
    ".detail{order:3;border-top:1px solid #aaa;margin-top:14px;padding-top:4px}\n"
    ".detail h2{font-size:1.1em;word-break:break-all}\n"
    ".bar{display:block;max-width:100%;height:auto;border:1px solid #444}\n"
    ".scale{display:flex;justify-content:space-between;width:1000px;max-width:100%;font-size:.85em}\n"
    ".note{font-size:.85em;color:#555;margin:2px 0}\n"
    ".defs{position:absolute}\n"
    ".raw{background:#fde2e2;font-family:monospace}\n"
    ".hash{margin:2px 0;font-size:.9em}.hash code{word-break:break-all}\n"
    "table.findings{border-collapse:collapse;font-size:.9em}\n"
    ".findings th,.findings td{border:1px solid #ccc;padding:2px 6px;text-align:left;vertical-align:top}\n"
    ".v0{color:#1b7a3a}.v1{color:#b36b00}.v2{color:#c00000}.v3{color:#666}\n"
    ".s0 td:first-child{color:#c00000}.s1 td:first-child{color:#b36b00}\n"
    ".kh{fill:#0072b2}.ki{fill:#e69f00}.kv{fill:#009e73}.kd{fill:#a9bcd0}.ko{fill:#cc79a7}"
    ".ku{fill:url(#hatch)}.kx{fill:#e00000}.ks{fill:#f0e442}\n"
    "rect:target{stroke:#000;stroke-width:2px}\n";

// Unreferenced bytes are hatched: light grey with dark diagonal lines.
constexpr std::string_view kHatch =
    "<svg class=\"defs\" width=\"0\" height=\"0\" aria-hidden=\"true\" xmlns=\"http://www.w3.org/2000/svg\">"
    "<defs><pattern id=\"hatch\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
    "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"#eeeeee\"/>"
    "<rect width=\"2\" height=\"6\" fill=\"#666666\"/></pattern></defs></svg>\n";

// Ties a range kind to its fill class in kStyle and to its label. The label is a pointer to the
// text in all languages, so the table can be constexpr and the language is picked when the label
// is written.
struct KindStyle {
    RangeKind kind;
    std::string_view cssClass;
    const t::HtmlText* name;
};

// Legend order: as the bytes of a typical file come.
constexpr KindStyle kKindStyles[] = {
    {RangeKind::Header, "kh", &t::kKindHeader},
    {RangeKind::IfdTable, "ki", &t::kKindIfdTable},
    {RangeKind::Value, "kv", &t::kKindValue},
    {RangeKind::ImageData, "kd", &t::kKindImageData},
    {RangeKind::OtherData, "ko", &t::kKindOtherData},
    {RangeKind::Unreferenced, "ku", &t::kKindUnreferenced},
    {RangeKind::Overlap, "kx", &t::kKindOverlap},
    {RangeKind::Shared, "ks", &t::kKindShared},
};

// The result refers to an entry of the constant table, so callers may keep it. A kind without an
// entry would be drawn and named as a header, so a new RangeKind needs a row in the table and a
// fill rule in kStyle.
const KindStyle& kindStyle(RangeKind kind) {
    for (const KindStyle& style : kKindStyles) {
        if (style.kind == kind) return style;
    }
    return kKindStyles[0];
}

// What the page shows for a verdict: the colour class and label of its cell, and the key that the
// view rules match.
struct VerdictText {
    HtmlVerdict verdict;
    std::string_view cssClass;
    const t::HtmlText* name;
    std::string_view key;  // a section's data-verdict, which the views select on
};

// The totals line lists the verdicts in this order. The style hides only the keys "ok" and
// "warnings", so files with the keys "errors" and "unreadable" stay visible in every view. The
// last entry is also verdictText's fallback.
constexpr VerdictText kVerdicts[] = {
    {HtmlVerdict::Ok, "v0", &t::kVerdictOk, "ok"},
    {HtmlVerdict::Warnings, "v1", &t::kVerdictWarnings, "warnings"},
    {HtmlVerdict::Errors, "v2", &t::kVerdictErrors, "errors"},
    {HtmlVerdict::Unreadable, "v3", &t::kVerdictUnreadable, "unreadable"},
};

// The views, each a target of its own, as the style names them.
struct ViewLink {
    // Written without the '#': beginHtmlReport uses it both as the id of the target element and,
    // with '#' before it, as the link. kStyle spells out the same ids.
    std::string_view id;
    const t::HtmlText* name;
};
// No rule hides anything for view-all, so it shows the same rows as the page opened without a
// target. It is there to leave the other two views, and to be marked as the current one.
constexpr ViewLink kViews[] = {
    {"view-errors", &t::kViewErrors},
    {"view-warnings", &t::kViewWarnings},
    {"view-all", &t::kViewAll},
};

// A value outside the table counts as unreadable, the entry that no view hides.
const VerdictText& verdictText(HtmlVerdict verdict) {
    for (const VerdictText& text : kVerdicts) {
        if (text.verdict == verdict) return text;
    }
    return kVerdicts[3];
}

struct SeverityText {
    HtmlSeverity severity;
    std::string_view cssClass;
    const t::HtmlText* name;
};

// Only s0 and s1 have a colour rule in kStyle; rows of class s2 keep the page's text colour.
constexpr SeverityText kSeverities[] = {
    {HtmlSeverity::Error, "s0", &t::kSeverityError},
    {HtmlSeverity::Warning, "s1", &t::kSeverityWarning},
    {HtmlSeverity::Info, "s2", &t::kSeverityInfo},
};

// Falls back to the mildest entry, Info, for a value outside the table.
const SeverityText& severityText(HtmlSeverity severity) {
    for (const SeverityText& text : kSeverities) {
        if (text.severity == severity) return text;
    }
    return kSeverities[2];
}

void appendDecimal(std::string& out, uint64_t value) {
    // The largest uint64_t has 20 decimal digits, so to_chars cannot run out of room here and its
    // error code needs no check. It writes no terminator; the returned end pointer gives the
    // length.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// "0x3e8 (1,000)": offsets and lengths as pagelens shows numbers, hex then
// decimal, the decimal grouped by thousands for the eye.
void appendHexDecimal(std::string& out, uint64_t value) {
    // At most 16 hexadecimal digits are needed, without leading zeros; zero comes out as "0x0
    // (0)".
    char digits[24];
    out += "0x";
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value, 16).ptr);
    out += " (";
    appendGrouped(out, value);
    out += ')';
}

// A coordinate on the bar, to a thousandth of a pixel, without trailing zeros.
void appendCoordinate(std::string& out, double value) {
    // Works on the fixed three decimals: "12.500" loses two zeros and becomes "12.5", and
    // "100.000" becomes "100." and then "100". The point stops the loop, so zeros of the whole
    // part are never cut.
    char digits[32];
    int length = std::snprintf(digits, sizeof digits, "%.3f", value);
    if (length <= 0) return;
    while (length > 1 && digits[length - 1] == '0') --length;
    // Reached with a point at the end only when all three decimals were zeros.
    if (digits[length - 1] == '.') --length;
    out.append(digits, static_cast<size_t>(length));
}

// Empties the buffer even when the write fails, so a full disk cannot make the report grow in
// memory. The failed flag is never cleared here; only beginHtmlReport resets it. With an empty
// buffer nothing happens, not even for a null file.
void flushBuffer(HtmlReport& report) {
    if (report.buffer.empty()) return;
    if (report.file == nullptr ||
        std::fwrite(report.buffer.data(), 1, report.buffer.size(), report.file) != report.buffer.size()) {
        report.failed = true;
    }
    report.buffer.clear();
}

// Called after each shape, each finding row and each section, so the buffer exceeds kFlushAt by no
// more than what was added since the last call. Callers hold a reference to report.buffer across
// this call, which stays valid because the string is cleared and not replaced.
void flushIfFull(HtmlReport& report) {
    if (report.buffer.size() >= kFlushAt) flushBuffer(report);
}

// Who refers to a range: "IFD0 strip 5", "IFD0 ICCProfile (34675)", the header.
void appendOwner(std::string& out, const HtmlOwner& owner, Language language) {
    // An owner with neither path, tag nor piece can only be the header. A tag alone is not enough
    // to land here, which writeFindings relies on when it passes an owner without a path.
    if (owner.ifdPath.empty() && !owner.tag && owner.piece == PieceKind::None) {
        out += t::textIn(t::kKindHeader, language);  // the one owner outside every IFD
        return;
    }
    appendHtmlText(out, owner.ifdPath, RawByteStyle::Plain);
    if (owner.tag) {
        // The space only separates the tag from a path before it; without a path the text begins
        // with the tag.
        if (!owner.ifdPath.empty()) out += ' ';
        // An unknown tag is shown by its number in a worded pattern, a known one by name with the
        // number in brackets, as in "ICCProfile (34675)".
        if (owner.tagName.empty()) {
            appendPattern(out, t::textIn(t::kTag, language), {uint64_t{*owner.tag}});
        } else {
            appendHtmlText(out, owner.tagName, RawByteStyle::Plain);
            out += " (";
            appendDecimal(out, *owner.tag);
            out += ')';
        }
    }
    if (owner.piece != PieceKind::None) {
        out += ' ';
        out += t::textIn(owner.piece == PieceKind::Strip ? t::kStrip : t::kTile, language);
        out += ' ';
        appendDecimal(out, owner.pieceNumber);
    }
}

// The first line of a shape's tooltip: the kind and its owners, or for a
// merged shape how many ranges of each kind it stands for.
void appendShapeHeading(std::string& out, const BarShape& shape, std::span<const HtmlRange> map,
                        Language language) {
    // Only a shape of one range can name owners, looked up in the map through firstRange. A merged
    // shape has its counts per kind instead, and the map is not read for it.
    if (shape.rangeCount == 1) {
        const HtmlRange& range = map[shape.firstRange];
        out += t::textIn(*kindStyle(barKind(range)).name, language);
        // For an overlap the range's own kind follows in brackets, so that the tooltip also says
        // what the contested bytes hold.
        if (range.overlap) {
            out += " (";
            out += t::textIn(*kindStyle(range.kind).name, language);
            out += ')';
        }
        // The first item gets the colon and later ones a semicolon. A range with no owners, such
        // as a gap, gets neither, and its line ends after the kind.
        const char* separator = ": ";
        const size_t shown = std::min(range.owners.size(), kMaxOwnersShown);
        for (const HtmlOwner& owner : range.owners.first(shown)) {
            out += separator;
            separator = "; ";
            appendOwner(out, owner, language);
        }
        // Adds the owners the range only counted to those it carries but that are not shown. With
        // 6 owners in the span and moreOwners at 10, four are named and the count is 10 + 2 = 12.
        const uint64_t more = range.moreOwners + (range.owners.size() - shown);
        if (more != 0) {
            out += separator;
            appendPattern(out, t::textIn(t::kMoreOwners, language), {more});
        }
        return;
    }
    appendPattern(out, t::textIn(t::kRangesMerged, language), {shape.rangeCount});
    const char* separator = ": ";
    for (const KindStyle& style : kKindStyles) {
        // Indexed by the enum's value, not by the position in kKindStyles, so the legend can be
        // reordered without mixing up the counts. Kinds with a count of zero are left out.
        const uint64_t count = shape.rangesByKind[static_cast<size_t>(style.kind)];
        if (count == 0) continue;
        out += separator;
        separator = ", ";
        out += t::textIn(*style.name, language);
        out += ' ';
        appendDecimal(out, count);
    }
}

// Writes one rect with its tooltip. The x and width are the drawn ones and may be widened, while
// the tooltip gives the true byte positions, so the two need not agree in scale.
void appendShape(std::string& out, const BarShape& shape, std::span<const HtmlRange> map, std::string_view id,
                 Language language) {
    out += "<rect class=\"";
    out += kindStyle(shape.kind).cssClass;
    out += '"';
    // An empty id means that no listed finding points here; the attribute is then left out
    // altogether.
    if (!id.empty()) {
        out += " id=\"";
        out += id;
        out += '"';
    }
    out += " x=\"";
    appendCoordinate(out, shape.x);
    out += "\" width=\"";
    appendCoordinate(out, shape.width);
    out += "\" height=\"";
    appendDecimal(out, kBarHeight);
    // A title element inside an SVG shape is what browsers show as its tooltip, so no script is
    // needed. Line breaks in it separate the heading, start, end and length.
    out += "\"><title>";
    appendShapeHeading(out, shape, map, language);
    out += '\n';
    out += t::textIn(t::kStart, language);
    out += ' ';
    appendHexDecimal(out, shape.start);
    out += '\n';
    out += t::textIn(t::kEnd, language);
    out += ' ';
    appendHexDecimal(out, shape.end);
    out += '\n';
    out += t::textIn(t::kLength, language);
    out += ' ';
    // The end is exclusive, so no 1 is added: a shape from 1,000 to 2,000 has a length of 1,000
    // bytes, and 2,000 is the first byte after it.
    appendHexDecimal(out, shape.end - shape.start);
    out += ' ';
    out += t::textIn(t::kBytes, language);
    out += "</title></rect>\n";
}

// "f3m17": shape 17 of file 3, where a finding links to.
std::string shapeId(uint64_t fileNumber, size_t shapeIndex) {
    // Built the same way for the rect's id and for the link to it. The index must count all shapes
    // of the layout, whichever layer draws them, or links would lead to the wrong shape.
    std::string id = "f";
    appendDecimal(id, fileNumber);
    id += 'm';
    appendDecimal(id, shapeIndex);
    return id;
}

// The anchor from a summary row to its detail, "f3d" for file 3. The letter after the number keeps
// it apart from the shape ids of the same file.
std::string detailId(uint64_t fileNumber) {
    std::string id = "f";
    appendDecimal(id, fileNumber);
    id += 'd';
    return id;
}

// The html goes out as it is, without escaping. Pass only the report's own texts or markup; names
// and other outside text go through appendHtmlText.
void appendCell(std::string& out, std::string_view html, std::string_view cssClass = {}) {
    out += "<span";
    if (!cssClass.empty()) {
        out += " class=\"";
        out += cssClass;
        out += '"';
    }
    out += '>';
    out += html;
    out += "</span>";
}

// Counts are written without grouping by thousands, unlike the size cell.
void appendCell(std::string& out, uint64_t number) {
    out += "<span>";
    appendDecimal(out, number);
    out += "</span>";
}

// Writes eight cells in the order of the head row from beginHtmlReport. The style's grid also has
// eight columns, so a cell added or dropped here must be changed in all three places.
void writeSummaryRow(HtmlReport& report, const HtmlFile& file, uint64_t fileNumber) {
    std::string& out = report.buffer;
    const VerdictText& verdict = verdictText(file.verdict);
    out += "<div class=\"row\"><span><a href=\"#";
    out += detailId(fileNumber);
    out += "\">";
    appendHtmlText(out, file.name);
    out += "</a></span>";
    appendCell(out, t::textIn(*verdict.name, report.language), verdict.cssClass);
    appendCell(out, file.errors);
    appendCell(out, file.warnings);
    appendCell(out, file.infos);
    if (file.size) {
        out += "<span>";
        appendGrouped(out, *file.size);
        out += "</span>";
    } else {
        // The dash holds the place of a missing size; without this cell the IFD count and BigTIFF
        // columns would move one to the left.
        appendCell(out, "-");
    }
    appendCell(out, file.ifdCount);
    appendCell(out, t::textIn(file.bigTiff ? t::kYes : t::kNo, report.language));
    if (file.image != nullptr) {
        // The facts an archivist decides on, on a line of their own under the row.
        out += "<span class=\"facts\">";
        // Stays empty until a fact has been written, so empty facts leave no stray dots. The page
        // count after the loop uses it too: with no facts at all, the line is just the page count.
        const char* separator = "";
        for (std::string_view fact : {file.image->size, file.image->bitDepth, file.image->photometric,
                                      file.image->compression, file.image->resolution}) {
            if (fact.empty()) continue;
            out += separator;
            separator = " · ";
            appendHtmlText(out, fact, RawByteStyle::Plain);
        }
        out += separator;
        // Only exactly one page takes the singular text; zero goes through the count pattern like
        // any larger number.
        if (file.image->pages == 1) out += t::textIn(t::kOnePage, report.language);
        else appendPattern(out, t::textIn(t::kPageCount, report.language), {file.image->pages});
        out += "</span>";
    }
    out += "</div>\n";
}

// The facts of a file's image, one labelled line each.
void writeImageFacts(HtmlReport& report, const HtmlImageFacts& image) {
    std::string& out = report.buffer;
    out += "<table class=\"facts\">";
    // The pairs fix the order of the lines. An empty value drops its whole line, label included,
    // while the page count below is written in every case.
    const std::pair<const t::HtmlText*, std::string_view> facts[] = {
        {&t::kImageSizeLabel, image.size},     {&t::kBitDepthLabel, image.bitDepth},
        {&t::kPhotometricLabel, image.photometric}, {&t::kCompressionLabel, image.compression},
        {&t::kResolutionLabel, image.resolution},
    };
    for (const auto& [label, value] : facts) {
        if (value.empty()) continue;
        out += "<tr><th>";
        out += t::textIn(*label, report.language);
        out += "</th><td>";
        appendHtmlText(out, value, RawByteStyle::Plain);
        out += "</td></tr>";
    }
    out += "<tr><th>";
    out += t::textIn(t::kPagesLabel, report.language);
    out += "</th><td>";
    appendGrouped(out, image.pages);
    out += "</td></tr></table>\n";
}

// Writes the block between the file's heading and its bar: a line of basics, then the image facts,
// the digests and, for a file without a size, why there is no bar.
void writeFacts(HtmlReport& report, const HtmlFile& file) {
    std::string& out = report.buffer;
    const Language language = report.language;
    const VerdictText& verdict = verdictText(file.verdict);
    out += "<p>";
    if (file.size) {
        out += t::textIn(t::kSizeColumn, language);
        out += ' ';
        appendHexDecimal(out, *file.size);
        out += ' ';
        out += t::textIn(t::kBytes, language);
        out += " / ";
    }
    out += t::textIn(t::kIfdCountColumn, language);
    out += ' ';
    appendDecimal(out, file.ifdCount);
    out += " / BigTIFF ";
    out += t::textIn(file.bigTiff ? t::kYes : t::kNo, language);
    out += " / ";
    out += t::textIn(t::kVerdictColumn, language);
    out += " <span class=\"";
    out += verdict.cssClass;
    out += "\">";
    out += t::textIn(*verdict.name, language);
    out += "</span></p>\n";
    if (file.image != nullptr) writeImageFacts(report, *file.image);
    for (const HtmlHash& hash : file.hashes) {
        out += "<p class=\"hash\">";
        appendHtmlText(out, hash.algorithm, RawByteStyle::Plain);
        out += " <code>";
        appendHtmlText(out, hash.hex, RawByteStyle::Plain);
        out += "</code></p>\n";
    }
    // The missing size decides this, not the verdict: the same condition leaves the layout empty
    // in writeHtmlFileSection, so the note stands where the bar would have been. The reason is
    // added only when there is one.
    if (!file.size) {
        out += "<p>";
        out += t::textIn(t::kUnreadableNote, language);
        if (!file.reason.empty()) {
            out += ' ';
            appendHtmlText(out, file.reason);
        }
        out += "</p>\n";
    }
}

void appendNote(std::string& out, const t::HtmlText& text, Language language) {
    out += "<p class=\"note\">";
    out += t::textIn(text, language);
    out += "</p>\n";
}

// The bar in three layers, image data, then gaps, then the marks, so that a
// widened mark is never covered by the range beside it.
void writeBar(HtmlReport& report, const HtmlFile& file, const BarLayout& layout, const std::vector<bool>& linked,
              uint64_t fileNumber) {
    // The file must have a size, which is read without a check below, and linked must have one
    // entry per shape. writeHtmlFileSection ensures both by calling this only when the layout has
    // shapes.
    const std::vector<BarShape>& shapes = layout.shapes;
    const uint64_t size = *file.size;
    std::string& out = report.buffer;
    out += "<svg class=\"bar\" width=\"";
    // The viewBox has the same numbers as the width and height, so one unit is one pixel until the
    // style's max-width shrinks the bar. It then scales as a whole, and no coordinate has to
    // change.
    appendDecimal(out, static_cast<uint64_t>(kBarWidth));
    out += "\" height=\"";
    appendDecimal(out, kBarHeight);
    out += "\" viewBox=\"0 0 ";
    appendDecimal(out, static_cast<uint64_t>(kBarWidth));
    out += ' ';
    appendDecimal(out, kBarHeight);
    out += "\" xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" aria-label=\"";
    out += t::textIn(t::kByteMap, report.language);
    out += "\">\n";
    // Each layer walks all shapes and skips those of other kinds, so i stays the index that
    // shapeAt returns and the ids match the findings' links.
    const auto layer = [&](auto belongs) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (!belongs(shapes[i].kind)) continue;
            appendShape(out, shapes[i], file.map, linked[i] ? shapeId(fileNumber, i) : std::string(),
                        report.language);
            flushIfFull(report);
        }
    };
    // SVG paints in document order, so a later layer lies on top of an earlier one. The three
    // conditions together must accept each kind exactly once: a kind that none accepts would be
    // missing from the bar, and one accepted twice would repeat its id.
    layer([](RangeKind kind) { return kind == RangeKind::ImageData; });
    layer([](RangeKind kind) { return kind == RangeKind::Unreferenced; });
    layer(isMark);
    out += "</svg>\n<div class=\"scale\"><span>0</span><span>";
    appendHexDecimal(out, size);
    out += "</span></div>\n";
    appendNote(out, t::kHoverNote, report.language);
    // The notes explain only what this bar shows: the merging note needs a shape of more than one
    // range, the width note a widened shape or a layout that is not to scale.
    const bool merged = std::any_of(shapes.begin(), shapes.end(),
                                    [](const BarShape& shape) { return shape.rangeCount > 1; });
    if (merged) appendNote(out, t::kMergedNote, report.language);
    const bool widened = std::any_of(shapes.begin(), shapes.end(), [](const BarShape& shape) { return shape.widened; });
    if (widened || !layout.toScale) appendNote(out, t::kMinimumWidthNote, report.language);
}

// Lists the findings in the order given, without sorting. The shapes are those of the file's bar,
// and are used only to turn an offset into a link.
void writeFindings(HtmlReport& report, const HtmlFile& file, std::span<const BarShape> shapes,
                   uint64_t fileNumber) {
    std::string& out = report.buffer;
    const Language language = report.language;
    out += "<h3>";
    out += t::textIn(t::kFindings, language);
    out += "</h3>\n";
    if (file.findings.empty()) {
        out += "<p>";
        out += t::textIn(t::kNoFindings, language);
        out += "</p>\n";
        return;
    }
    // Says how many are listed and how many there are. With 1,500 findings it names 1,000 and
    // 1,500; with exactly 1,000 nothing is cut and the line is left out.
    if (file.findings.size() > kMaxListedFindings) {
        out += "<p>";
        appendPattern(out, t::textIn(t::kFindingsCut, language), {kMaxListedFindings, file.findings.size()});
        out += "</p>\n";
    }
    out += "<table class=\"findings\"><thead><tr><th>ID</th><th>";
    out += t::textIn(t::kSeverityColumn, language);
    out += "</th><th>";
    out += t::textIn(t::kOffsetColumn, language);
    out += "</th><th>IFD</th><th>";
    out += t::textIn(t::kTagColumn, language);
    out += "</th><th>";
    out += t::textIn(t::kMessageColumn, language);
    out += "</th></tr></thead>\n<tbody>\n";
    // The smaller of the two, since first() may not be asked for more elements than the span has.
    const size_t listed = std::min(file.findings.size(), kMaxListedFindings);
    for (const HtmlFinding& finding : file.findings.first(listed)) {
        const SeverityText& severity = severityText(finding.severity);
        out += "<tr class=\"";
        out += severity.cssClass;
        out += "\"><td>";
        appendHtmlText(out, finding.id);
        out += "</td><td>";
        out += t::textIn(*severity.name, language);
        out += "</td><td>";
        if (finding.offset) {
            // Must be the same lookup over the same findings as in writeHtmlFileSection, which
            // gave the rects their ids; otherwise the link would have no target. An offset that no
            // shape covers is shown as plain text.
            const std::optional<size_t> shape = shapeAt(shapes, *finding.offset);
            if (shape) {
                out += "<a href=\"#";
                out += shapeId(fileNumber, *shape);
                out += "\">";
            }
            appendHexDecimal(out, *finding.offset);
            if (shape) out += "</a>";
        }
        out += "</td><td>";
        appendHtmlText(out, finding.ifdPath);
        out += "</td><td>";
        if (finding.tag) {
            // Carries the tag without the path, because the IFD has a column of its own.
            // appendOwner then gives the tag the same form as in the tooltips.
            HtmlOwner tagOnly;
            tagOnly.tag = finding.tag;
            tagOnly.tagName = finding.tagName;
            appendOwner(out, tagOnly, language);
        }
        out += "</td><td>";
        appendHtmlText(out, finding.message);
        out += "</td></tr>\n";
        // Flushing per row keeps a long table from piling up in the buffer.
        flushIfFull(report);
    }
    out += "</tbody></table>\n";
}

}  // namespace

// Must come before every other call on the report. The assignment drops what an earlier run left,
// including unsent text, the counters and the failed flag, so one HtmlReport can serve several
// pages in turn.
void beginHtmlReport(HtmlReport& report, std::FILE* file, Language language) {
    report = HtmlReport{};
    report.file = file;
    report.language = language;
    std::string& out = report.buffer;
    out += "<!DOCTYPE html>\n<html lang=\"";
    out += t::textIn(t::kLanguageTag, language);
    out += "\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    out += t::textIn(t::kReportTitle, language);
    out += "</title>\n<style>\n";
    out += kStyle;
    out += "</style>\n</head>\n<body>\n<h1>";
    out += t::textIn(t::kReportTitle, language);
    out += "</h1>\n";
    // The views' targets come before the sections they select, as the style's
    // sibling rules need.
    for (const ViewLink& view : kViews) {
        out += "<span class=\"view\" id=\"";
        out += view.id;
        out += "\"></span>";
    }
    out += '\n';
    // The style fills unreferenced ranges with url(#hatch), so this pattern has to be in the page.
    // It is written once here and serves the legend and every file's bar.
    out += kHatch;
    out += "<nav class=\"views\">";
    out += t::textIn(t::kShow, language);
    out += ':';
    // These links come after the view targets as their siblings, which lets the style show the
    // link of the current view in bold.
    for (const ViewLink& view : kViews) {
        out += "<a href=\"#";
        out += view.id;
        out += "\">";
        out += t::textIn(*view.name, language);
        out += "</a>";
    }
    out += "</nav>\n";
    out += "<div class=\"legend\">";
    out += t::textIn(t::kLegend, language);
    out += ": ";
    // The swatches use the same classes as the shapes on the bars, so a colour changed in kStyle
    // changes in both.
    for (const KindStyle& style : kKindStyles) {
        out += "<span><svg width=\"14\" height=\"14\" xmlns=\"http://www.w3.org/2000/svg\"><rect class=\"";
        out += style.cssClass;
        out += "\" width=\"14\" height=\"14\"/></svg>";
        out += t::textIn(*style.name, language);
        out += "</span>";
    }
    out += "</div>\n<div class=\"row head\">";
    // The same order as the cells of writeSummaryRow. Errors, warnings and infos borrow the
    // severity names as headings.
    for (const t::HtmlText* heading : {&t::kFileColumn, &t::kVerdictColumn, &t::kSeverityError, &t::kSeverityWarning,
                                       &t::kSeverityInfo, &t::kSizeColumn, &t::kIfdCountColumn}) {
        appendCell(out, t::textIn(*heading, language));
    }
    appendCell(out, "BigTIFF");
    out += "</div>\n";
    flushIfFull(report);
}

void writeHtmlFileSection(HtmlReport& report, const HtmlFile& file) {
    // Incremented before use, so files count from 1 and the ids of the first begin with "f1". The
    // number makes ids unique across the page even when two files have the same name.
    const uint64_t fileNumber = ++report.fileCount;
    // The enum's value is the index, so a new HtmlVerdict needs a larger array as well as a row in
    // kVerdicts.
    report.filesByVerdict[static_cast<size_t>(file.verdict)] += 1;

    BarLayout layout;
    // Without a size the layout stays empty: no shape gets an id, the bar is skipped and the
    // findings are still listed.
    if (file.size) layout = layoutBar(file.map, *file.size);
    const std::vector<BarShape>& shapes = layout.shapes;
    // Only the shapes a finding points at get an id.
    std::vector<bool> linked(shapes.size(), false);
    // A pass of its own, because the bar is written before the findings table and a rect already
    // sent cannot be given an id later. It stops at the same limit as the table, so findings that
    // are not listed mark no shape.
    for (const HtmlFinding& finding : file.findings.first(std::min(file.findings.size(), kMaxListedFindings))) {
        if (!finding.offset) continue;
        if (const std::optional<size_t> shape = shapeAt(shapes, *finding.offset)) linked[*shape] = true;
    }

    std::string& out = report.buffer;
    out += "<section class=\"file\" data-verdict=\"";
    out += verdictText(file.verdict).key;
    out += "\">\n";
    // The row goes inside the section, not before it, so that one rule on the section hides the
    // row and the detail together.
    writeSummaryRow(report, file, fileNumber);
    out += "<div class=\"detail\" id=\"";
    out += detailId(fileNumber);
    out += "\">\n<h2>";
    appendHtmlText(out, file.name);
    out += "</h2>\n";
    writeFacts(report, file);
    if (!shapes.empty()) writeBar(report, file, layout, linked, fileNumber);
    writeFindings(report, file, shapes, fileNumber);
    out += "</div>\n</section>\n";
    flushIfFull(report);
}

// Empties the report's buffer first and then that of stdio; the other order would leave the newest
// text in stdio's memory. Unlike flushBuffer, a null file sets the failed flag here even when
// there was nothing to write.
void flushHtmlReport(HtmlReport& report) {
    flushBuffer(report);
    if (report.file == nullptr || std::fflush(report.file) != 0) report.failed = true;
}

bool endHtmlReport(HtmlReport& report, std::span<const HtmlIdCount> mostFrequent) {
    std::string& out = report.buffer;
    // The class "total" is what moves this row above the files' rows, although it comes after them
    // in the page. The second cell spans the remaining seven columns.
    out += "<div class=\"row total\"><span>";
    appendPattern(out, t::textIn(t::kFilesTotal, report.language), {report.fileCount});
    out += "</span><span class=\"wide\">";
    const char* separator = "";
    // All four verdicts are listed, also those with a count of zero.
    for (const VerdictText& verdict : kVerdicts) {
        out += separator;
        separator = " / ";
        out += "<span class=\"";
        out += verdict.cssClass;
        out += "\">";
        out += t::textIn(*verdict.name, report.language);
        out += ' ';
        appendGrouped(out, report.filesByVerdict[static_cast<size_t>(verdict.verdict)]);
        out += "</span>";
    }
    out += "</span></div>\n";
    // Without IDs the whole line is left out, label included. The order and the number of entries
    // are the caller's.
    if (!mostFrequent.empty()) {
        out += "<p class=\"ids\">";
        out += t::textIn(t::kMostFrequentIds, report.language);
        out += ':';
        const char* between = " ";
        for (const HtmlIdCount& id : mostFrequent) {
            out += between;
            between = ", ";
            appendHtmlText(out, id.id, RawByteStyle::Plain);
            out += ' ';
            appendGrouped(out, id.files);
        }
        out += "</p>\n";
    }
    out += "</body>\n</html>\n";
    flushBuffer(report);
    if (report.file == nullptr || std::fflush(report.file) != 0) report.failed = true;
    // Covers the whole run: a write that failed in any earlier section makes this false, even if
    // the last flush went through.
    return !report.failed;
}

#include "check/progress.h"

#include <cstdio>
#include <functional>

#include "check/text_output.h"
#include "check/text_pattern.h"
#include "check/utf8.h"
#include "platform/path_split.h"
#include "platform/system_output.h"

namespace {

// Wide characters of UTF-8: Hangul Jamo, CJK, Hangul, the compatibility and
// full-width forms, and the planes of further CJK ideographs.
bool isWide(uint32_t codePoint) {
    return (codePoint >= 0x1100 && codePoint <= 0x115F) || (codePoint >= 0x2E80 && codePoint <= 0xA4CF) ||
           (codePoint >= 0xAC00 && codePoint <= 0xD7A3) || (codePoint >= 0xF900 && codePoint <= 0xFAFF) ||
           (codePoint >= 0xFE30 && codePoint <= 0xFE4F) || (codePoint >= 0xFF00 && codePoint <= 0xFF60) ||
           (codePoint >= 0xFFE0 && codePoint <= 0xFFE6) || (codePoint >= 0x20000 && codePoint <= 0x3FFFD);
}

// The length in bytes and columns of the character at the start of text.
size_t characterAt(std::string_view text, TextEncoding encoding, size_t& columns) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (encoding == TextEncoding::Cp932) {
        const bool pair = platform::isCp932LeadByte(byte) && text.size() > 1 &&
                          platform::isCp932TrailByte(static_cast<unsigned char>(text[1]));
        columns = pair ? 2 : 1;
        return pair ? 2 : 1;
    }
    uint32_t codePoint = 0;
    const size_t length = utf8SequenceLength(text, codePoint);
    columns = length > 0 && isWide(codePoint) ? 2 : 1;
    return length > 0 ? length : 1;
}

void writeLine(std::string_view text) {
    platform::writeStandardError(text.data(), text.size());
}

}  // namespace

size_t textColumns(std::string_view text, TextEncoding encoding) {
    size_t total = 0;
    while (!text.empty()) {
        size_t columns = 0;
        text.remove_prefix(characterAt(text, encoding, columns));
        total += columns;
    }
    return total;
}

namespace {

// line, then the name cut to fit columns - 1 columns in all: the name loses
// its start first, "..." in its place.
std::string withFittingName(std::string line, std::string_view name, TextForm form, size_t columns) {
    const size_t room = columns > 1 ? columns - 1 : 0;
    const size_t used = textColumns(line, form.encoding);
    std::string_view rest = name;
    size_t width = textColumns(rest, form.encoding);
    if (used + width <= room) {
        line += name;
        return line;
    }
    // Cut the start of the name, a whole character at a time, until the rest
    // and "..." fit; the end of a path says most about where the walk is.
    while (!rest.empty() && used + 3 + width > room) {
        size_t columnsOf = 0;
        rest.remove_prefix(characterAt(rest, form.encoding, columnsOf));
        width -= columnsOf;
    }
    line += "...";
    line.append(rest);
    return line;
}

// The line over the one on the terminal, and blanks over what that had more;
// the first line at once, then at most one an interval.
void drawLine(Progress& progress, ProgressClock::time_point now, const std::function<std::string()>& makeLine) {
    const bool first = progress.drawnAt == ProgressClock::time_point{};
    if (!first && now - progress.drawnAt < kProgressInterval) return;
    const std::string line = makeLine();
    const size_t columns = textColumns(line, progress.form.encoding);
    std::string text = "\r";
    text += line;
    if (progress.drawnColumns > columns) text.append(progress.drawnColumns - columns, ' ');
    writeLine(text);
    progress.drawnColumns = columns;
    progress.drawnAt = now;
}

}  // namespace

std::string progressLine(uint64_t done, std::optional<uint64_t> total, double perSecond, const std::string& name,
                         TextForm form, size_t columns) {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", perSecond);
    // The name comes last in both languages; it is added below, cut to fit.
    std::string line;
    const std::string_view none;
    if (total) {
        appendPattern(line, checkText(check_texts::kProgress, form), {done, *total, std::string_view(rate), none});
    } else {
        appendPattern(line, checkText(check_texts::kProgressNoTotal, form), {done, std::string_view(rate), none});
    }
    return withFittingName(std::move(line), name, form, columns);
}

std::string countingLine(uint64_t counted, const std::string& name, TextForm form, size_t columns) {
    std::string line;
    appendPattern(line, checkText(check_texts::kProgressCounting, form), {counted, std::string_view()});
    return withFittingName(std::move(line), name, form, columns);
}

void startProgress(Progress& progress, ProgressClock::time_point now) {
    progress.start = now;
    progress.done = 0;
    progress.drawnColumns = 0;
    progress.drawnAt = {};
}

void progressBefore(Progress& progress, const std::string& name, ProgressClock::time_point now) {
    if (!progress.on) return;
    drawLine(progress, now, [&] {
        const double seconds = std::chrono::duration<double>(now - progress.start).count();
        const double perSecond = seconds > 0 ? static_cast<double>(progress.done) / seconds : 0.0;
        return progressLine(progress.done, progress.total, perSecond, shownName(name, progress.form), progress.form,
                            progress.columns);
    });
}

void progressCounting(Progress& progress, uint64_t counted, const std::string& name, ProgressClock::time_point now) {
    if (!progress.on) return;
    drawLine(progress, now,
             [&] { return countingLine(counted, shownName(name, progress.form), progress.form, progress.columns); });
}

void progressAfter(Progress& progress) {
    progress.done += 1;
}

void eraseProgress(Progress& progress) {
    if (progress.drawnColumns == 0) return;
    std::string blank = "\r";
    blank.append(progress.drawnColumns, ' ');
    blank += '\r';
    writeLine(blank);
    progress.drawnColumns = 0;
}

/*
 * Converts code page 932 output to UTF-8, and reduces a line in either encoding to ASCII and "#"
 * marks so that the two forms can be compared by column. The column functions keep no state
 * between calls; the UTF-8 one switches the calling thread's locale while it counts. The locale
 * list is built by probing the C library.
 */
#include "support/text_forms.h"

#include "support/cp932.h"

#include <stdexcept>

#ifndef _WIN32
#include <locale.h>

#include <cwchar>
#endif

namespace {

#ifndef _WIN32
bool hasLocale(const char* name) {
    locale_t locale = newlocale(LC_CTYPE_MASK, name, nullptr);
    if (locale == nullptr) return false;
    freelocale(locale);
    return true;
}
#endif

}  // namespace

std::string utf8FromCp932(const std::string& text, const std::vector<std::string>& kept) {
    // The earliest kept string splits the text; what lies before it is converted.
    size_t at = std::string::npos;
    const std::string* first = nullptr;
    for (const std::string& keep : kept) {
        // An empty kept string is found at 0 every time, so the recursion below would never
        // advance.
        size_t found = keep.empty() ? std::string::npos : text.find(keep);
        // On a tie the longer string wins: with "a" and "a/b" kept, "a/b" stays whole.
        if (found < at || (found == at && found != std::string::npos && keep.size() > first->size())) {
            at = found;
            first = &keep;
        }
    }
    if (first == nullptr) return decodeCp932(text);
    return decodeCp932(text.substr(0, at)) + *first + utf8FromCp932(text.substr(at + first->size()), kept);
}

#ifndef _WIN32
std::string cp932Columns(const std::string& text) {
    std::string columns;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        // A lead byte takes whatever byte follows it, so 0x81 0x45 gives "##"; a lead byte at the
        // end gives "#".
        bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        if (byte < 0x80) {
            columns += text[i];
        } else if (lead && i + 1 < text.size()) {
            columns += "##";
            ++i;
        } else {
            columns += "#";
        }
    }
    return columns;
}

std::string utf8Columns(const std::string& text) {
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (utf8 == nullptr) throw std::runtime_error("no C.UTF-8 locale");
    locale_t previous = uselocale(utf8);
    std::string columns;
    std::mbstate_t state{};
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            columns += text[i++];
            continue;
        }
        wchar_t character = 0;
        size_t length = std::mbrtowc(&character, text.data() + i, text.size() - i, &state);
        if (length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2)) {
            // After an error the conversion state is unusable, so it is reset and one byte counts
            // as one column.
            state = {};
            length = 1;
            character = 0;
        }
        columns += wcwidth(character) == 2 ? "##" : "#";
        i += length;
    }
    uselocale(previous);
    freelocale(utf8);
    return columns;
}

std::vector<std::string> utf8Locales() {
    std::vector<std::string> locales = {"C.UTF-8", kUninstalledUtf8Locale};
    if (hasLocale("ja_JP.UTF-8")) locales.push_back("ja_JP.UTF-8");
    return locales;
}
#endif

/*
 * Decides from the text of locale names alone, without asking the C library. The locale for
 * messages is settled first, because it determines whether the LANGUAGE list is looked at; the
 * list is then walked from the front until an entry decides. The codeset test stands apart and
 * works on a single name.
 */
#include "platform/language.h"

namespace platform {
namespace {

bool isSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// "ja", "ja_JP", "ja.SJIS", "ja_JP.UTF-8@modifier": the language part is "ja".
bool namesLanguage(std::string_view name, std::string_view code) {
    if (!name.starts_with(code)) return false;
    if (name.size() == code.size()) return true;
    const char next = name[code.size()];
    // The code must end where the language part ends, so a longer word that merely begins with
    // "ja" does not count.
    return next == '_' || next == '.' || next == '@';
}

bool isCLocale(std::string_view name) { return name == "C" || name == "POSIX"; }

}  // namespace

std::string_view localeNameOf(const char* lcAll, const char* lcCategory, const char* lang) {
    for (const char* value : {lcAll, lcCategory, lang}) {
        if (isSet(value)) return value;
    }
    return "";
}

Language languageFromVariables(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
    std::string_view locale = localeNameOf(lcAll, lcMessages, lang);
    if (locale.empty() || isCLocale(locale)) return Language::English;
    if (isSet(language)) {
        std::string_view list = language;
        while (!list.empty()) {
            const size_t colon = list.find(':');
            const std::string_view entry = list.substr(0, colon);
            // Without a further colon the rest is the last entry, and emptying the list ends the
            // loop. With "fr:ja:en", "fr" decides nothing and "ja" gives Japanese before "en" is
            // seen.
            list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
            if (isCLocale(entry) || namesLanguage(entry, "en")) return Language::English;
            if (namesLanguage(entry, "ja")) return Language::Japanese;
        }
        return Language::English;
    }
    return namesLanguage(locale, "ja") ? Language::Japanese : Language::English;
}

bool namesUtf8Codeset(std::string_view localeName) {
    const size_t dot = localeName.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view codeset = localeName.substr(dot + 1);
    codeset = codeset.substr(0, codeset.find('@'));
    // The C library takes the codeset in any case, with or without the hyphen.
    std::string_view letters = "utf8";
    for (char c : codeset) {
        if (c == '-' || c == '_') continue;
        // Text beyond "utf8" is refused here, as in "utf88"; a codeset that stops early, such as
        // "utf", leaves letters over and fails at the end.
        if (letters.empty()) return false;
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != letters.front()) return false;
        letters.remove_prefix(1);
    }
    return letters.empty();
}

}  // namespace platform

// Which language pagelens-check writes its texts in, and what a locale's name
// says about it. pagelens itself always writes Japanese.
#pragma once

#include <string_view>

namespace platform {

enum class Language {
    English,
    Japanese,
};

// POSIX: as gettext chooses the messages' language (languageFromVariables),
// from LANGUAGE, LC_ALL, LC_MESSAGES and LANG as they are set at start-up.
// Windows: the user's UI language; Japanese Windows gives Japanese.
Language messageLanguage();

// gettext's choice made from the variables' values (nullptr or "": not set).
// The locale of messages is the first of LC_ALL, LC_MESSAGES, LANG that is
// set, else C. In the C locale (C or POSIX) LANGUAGE is ignored, so that
// `LC_ALL=C` gives the untranslated texts a script expects whatever the
// user's profile sets. Otherwise a LANGUAGE list decides by its first entry
// that is a language of ours or C; a list without one gives English, the
// untranslated texts. Without LANGUAGE the locale decides. Japanese is "ja"
// with any territory, codeset or modifier; everything else is English.
// Only the names count: a locale need not be installed for its language.
Language languageFromVariables(const char* language, const char* lcAll, const char* lcMessages, const char* lang);

// The locale a category is set from: the first of LC_ALL, the category's own
// variable, LANG that is set and not empty; "" when none is.
std::string_view localeNameOf(const char* lcAll, const char* lcCategory, const char* lang);

// True when a locale name carries the UTF-8 codeset ("en_US.UTF-8",
// "C.utf8", "de_DE.UTF-8@euro"), spelt as the C library accepts it.
bool namesUtf8Codeset(std::string_view localeName);

}  // namespace platform

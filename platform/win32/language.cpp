#include "platform/language.h"

#include <cstdlib>

#include <windows.h>

namespace platform {

// As gettext does on Windows: the locale variables decide where any is set,
// and the language of the user's Windows interface where none is.
Language messageLanguage() {
    const char* names[] = {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                           std::getenv("LANG")};
    for (const char* name : names) {
        if (name != nullptr && *name != '\0') return languageFromVariables(names[0], names[1], names[2], names[3]);
    }
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese : Language::English;
}

}  // namespace platform

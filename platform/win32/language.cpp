#include "platform/language.h"

#include <windows.h>

namespace platform {

// The language of the user's Windows interface, as its own programs choose;
// the environment of a console plays no part in it.
Language messageLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese : Language::English;
}

}  // namespace platform

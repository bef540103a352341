/*
 * Picks the message language from four environment variables; an unset one arrives as null.
 */
#include "platform/language.h"

#include <cstdlib>

namespace platform {

Language messageLanguage() {
    return languageFromVariables(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                 std::getenv("LANG"));
}

}  // namespace platform

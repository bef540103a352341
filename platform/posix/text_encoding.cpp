#include "platform/text_encoding.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdlib>

#include "platform/language.h"

namespace platform {

TextEncoding textEncoding() {
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        const char* codeset = nl_langinfo(CODESET);
        utf8 = ::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "UTF8") == 0;
    } else {
        // A locale that is not installed (common in containers) still names
        // the terminal's character set; the texts need no locale data of the
        // C library, so the name decides.
        utf8 = namesUtf8Codeset(localeNameOf(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")));
    }
    std::setlocale(LC_CTYPE, "C");
    return utf8 ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

}  // namespace platform

#include "platform/text_encoding.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>

namespace platform {

TextEncoding textEncoding() {
    TextEncoding encoding = TextEncoding::Cp932;
    // A locale that is not installed leaves the C locale, and so code page 932.
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        const char* codeset = nl_langinfo(CODESET);
        if (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "UTF8") == 0) {
            encoding = TextEncoding::Utf8;
        }
    }
    std::setlocale(LC_CTYPE, "C");
    return encoding;
}

}  // namespace platform

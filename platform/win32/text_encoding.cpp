#include "platform/text_encoding.h"

namespace platform {

// The streams take code page 932 as they are; one that is a console converts
// it to UTF-16 on the way (system_output.cpp).
TextEncoding textEncoding() {
    return TextEncoding::Cp932;
}

}  // namespace platform

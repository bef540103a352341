#include "support/cp932.h"

#include <iconv.h>

#include <stdexcept>

namespace {

std::string convert(const char* to, const char* from, std::string_view text) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    std::string input(text);
    // A CP932 character takes 1 or 2 bytes and its UTF-8 form up to 3 (a
    // half-width katakana byte), a UTF-8 character as CP932 at most 2.
    std::string output(input.size() * 3 + 4, '\0');
    char* in = input.data();
    char* out = output.data();
    size_t inLeft = input.size(), outLeft = output.size();
    size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<size_t>(-1)) {
        throw std::runtime_error(std::string("not convertible from ") + from + " to " + to + ": " + input);
    }
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace

std::string cp932(std::string_view utf8) {
    return convert("CP932", "UTF-8", utf8);
}

std::string decodeCp932(std::string_view bytes) {
    return convert("UTF-8", "CP932", bytes);
}

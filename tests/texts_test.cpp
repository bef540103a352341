// Every code page 932 text decodes to the readable form written beside it.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "report/texts.h"

namespace {

std::string decodeCp932(std::string_view bytes) {
    iconv_t converter = iconv_open("UTF-8", "CP932");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    std::string input(bytes);
    std::string output(input.size() * 4 + 4, '\0');
    char* in = input.data();
    char* out = output.data();
    size_t inLeft = input.size(), outLeft = output.size();
    size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    EXPECT_NE(result, static_cast<size_t>(-1)) << "not valid code page 932";
    output.resize(output.size() - outLeft);
    return output;
}

TEST(Cp932Texts, EveryTextDecodesToItsReadableForm) {
    for (const texts::Cp932Text* text : texts::kAll) {
        EXPECT_EQ(decodeCp932(text->bytes), text->readable);
    }
}

TEST(Cp932Texts, WellKnownByteCounts) {
    // The heading is 183 bytes and a line feed; the marker is 12 spaces, "・" and a line feed.
    EXPECT_EQ(texts::kSummaryHeading.bytes.size(), 184u);
    EXPECT_EQ(texts::kContinuationMarker.bytes, "            \x81\x45\n");
}

}  // namespace

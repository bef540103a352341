// Every code page 932 text decodes to the readable form written beside it.
#include <gtest/gtest.h>

#include <string>

#include "report/texts.h"
#include "support/all_texts.h"
#include "support/cp932.h"

namespace {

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

// The Short-mode report of two files, end to end.
#include <gtest/gtest.h>

#include "support/run_tool.h"

namespace {

TEST(ShortSummary, TwoFilesOneHeading) {
    TempDir dir;
    Order mm = Order::MM, ii = Order::II;
    dir.write("a.tif", buildTiff(mm, {
        {{shortsEntry(mm, 256, {1728}), shortsEntry(mm, 257, {2200}), shortsEntry(mm, 258, {1}),
          shortsEntry(mm, 259, {4}), shortsEntry(mm, 262, {0}), rationalsEntry(mm, 282, {{200, 1}}),
          rationalsEntry(mm, 283, {{200, 1}}), shortsEntry(mm, 296, {2})}},
        {{shortsEntry(mm, 256, {1728}), shortsEntry(mm, 257, {1100}), shortsEntry(mm, 259, {4}),
          rationalsEntry(mm, 282, {{200, 1}}), rationalsEntry(mm, 283, {{200, 1}})}},
    }));
    dir.write("b.tif", buildTiff(ii, {
        {{shortsEntry(ii, 256, {640}), shortsEntry(ii, 257, {480}), shortsEntry(ii, 258, {8, 8, 8}),
          shortsEntry(ii, 259, {1}), shortsEntry(ii, 262, {2}), rationalsEntry(ii, 282, {{72, 1}}),
          rationalsEntry(ii, 283, {{72, 1}}), shortsEntry(ii, 296, {2})}},
    }));
    RunResult result = runTool({"/S", "*.tif"}, dir.path);
    EXPECT_EQ(result.out,
              cp932("ファイル名,IFD,ImageWidth,ImageLength,BitsPerSample,Compression,(圧縮法),"
                    "PhotometricInterpretation,(イメージデータの種類),XResolution,(m/n),YResolution,(m/n),"
                    "ResolutionUnit,(測定単位)\n"
                    "a.tif,0,1728,2200,1,4,CCITT Group 4 FAX,0,黒モードモノクロ,200,1,200,1,2,inch\n"
                    ",1,1728,1100,1,4,CCITT Group 4 FAX,0,黒モードモノクロ,200,1,200,1,2,inch\n"
                    "b.tif,0,640,480,8,1,非圧縮,2,RGBダイレクトカラー,1,72,1,72,2,inch\n"));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

}  // namespace

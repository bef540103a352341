// Files checked on several threads (-j) give the same bytes as on one, in every
// output, and the exit status of the batch; -j takes a count of 1 or more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/check_defects.h"
#include "support/run_check.h"

namespace {

using namespace defects;

// Files of every kind a batch meets, in a folder walked with -r and in a list:
// sound ones, broken ones of unlike cost, names that are no file.
struct MixedBatch {
    TempDir dir;
    MixedBatch() {
        const std::vector<Bytes (*)()> makers = {soundFile,         noByteOrderMark,     nextIfdIsItself,
                                                 tagsOutOfOrder,    descriptionPastEnd,  widthZero,
                                                 nextIfdInsideFirst, dateTimeOfElevenBytes};
        std::string list;
        for (size_t i = 0; i < 48; ++i) {
            // Appended piece by piece: g++ 12 warns wrongly of "literal" + std::string.
            std::string name = "folder/f";
            name += std::to_string(100 + i);
            name += ".tif";
            dir.write(name, makers[i % makers.size()]());
            list += name;
            list += '\n';
            if (i % 11 == 0) {
                list += "folder/missing";
                list += std::to_string(i);
                list += ".tif\n";
            }
        }
        dir.write("list.txt", list);
    }
};

TEST(CheckJobs, ManyThreadsWriteWhatOneWrites) {
    MixedBatch batch;
    const std::vector<std::vector<std::string>> runs = {
        {"--files-from=list.txt", "--hash=sha256", "--html=report.html"},
        {"--json", "--map", "--files-from=list.txt"},
        {"-r", "folder", "nofile.tif"},
    };
    for (const std::vector<std::string>& args : runs) {
        std::vector<std::string> one = args, many = args;
        one.insert(one.begin(), "-j1");
        many.insert(many.begin(), {"--jobs", "3"});
        RunResult first = runCheckTool(one, batch.dir.path);
        std::string firstHtml = readWhole(batch.dir.full("report.html"));
        RunResult second = runCheckTool(many, batch.dir.path);
        std::string secondHtml = readWhole(batch.dir.full("report.html"));
        EXPECT_EQ(first.status, 2) << args[0];  // the missing names
        EXPECT_EQ(second.status, first.status) << args[0];
        EXPECT_EQ(second.out, first.out) << args[0];
        EXPECT_EQ(second.err, first.err) << args[0];
        EXPECT_EQ(secondHtml, firstHtml) << args[0];
        EXPECT_GT(first.out.size(), 2000u) << args[0];
    }
}

TEST(CheckJobs, ACountOfFilesIsOneOrMore) {
    TempDir dir;
    dir.write("a.tif", soundFile());
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"-j0", "a.tif"}, "option '-j': '0' is not a number of files to check at once (1 to 1024)"},
        {{"--jobs=2x", "a.tif"}, "option '--jobs': '2x' is not a number of files to check at once (1 to 1024)"},
        {{"-j", "1025", "a.tif"}, "option '-j': '1025' is not a number of files to check at once (1 to 1024)"},
        {{"--jobs=-1", "a.tif"}, "option '--jobs': '-1' is not a number of files to check at once (1 to 1024)"},
    };
    for (const Case& c : cases) {
        RunResult run = runCheckTool(c.args, dir.path);
        EXPECT_EQ(run.status, 2) << c.args[0];
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "pagelens-check: " + c.err) << c.args[0];
    }
    RunResult joined = runCheckTool({"-j2", "a.tif"}, dir.path);
    EXPECT_EQ(joined.status, 0);
    EXPECT_EQ(joined.out.substr(0, joined.out.find('\n')), "a.tif: verdict=ok errors=0 warnings=0 infos=0");
}

}  // namespace

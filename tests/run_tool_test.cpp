// The process runner itself: a run that does not end is killed when its time is
// up and fails the test that started it, instead of holding up the suite.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include "support/run_tool.h"

namespace {

RunResult runThatHangs() {
    RunOptions options;
    options.timeoutSeconds = 1;
    options.childSetup = [] {
        for (;;) pause();  // never reaches exec
    };
    return runProcess({"/S", "a.tif"}, options);
}

TEST(RunProcess, AHangIsKilledAndFailsTheTest) {
    RunResult result;
    EXPECT_NONFATAL_FAILURE(result = runThatHangs(), "timed out after 1 s and killed: pagelens '/S' 'a.tif'");
    EXPECT_TRUE(result.timedOut);
}

}  // namespace

// Every file kept in fuzz/regressions/ runs again here, in the release and the
// sanitizer build: plain file images through the per-file work in every mode,
// as the first file and as a later one, and through pagelens-check's structure
// check; the seeds in fuzz/regressions/<target>/ through that target's checks.
// New files are picked up as they are added.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/targets.h"
#include "support/expected_text.h"
#include "support/run_tool.h"
#include "support/same_bytes.h"
#include "tiff/output_mode.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> sortedEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

const fuzz::Target* targetNamed(const std::string& name) {
    for (const fuzz::Target& target : fuzz::kTargets) {
        if (target.name == name) return &target;
    }
    return nullptr;
}

fs::path regressions() {
    return fs::path(PAGELENS_FUZZ_REGRESSIONS);
}

// The stored report of a plain image in one mode, from the first-file run, or
// an empty string when none is kept. A file NAME.0234 holds the report of
// NAME in modes 0, 2, 3 and 4.
std::string expectedReport(const fs::path& image, int mode) {
    const std::string prefix = image.filename().string() + ".";
    for (const fs::path& stored : sortedEntries(PAGELENS_FUZZ_EXPECTED)) {
        std::string name = stored.filename().string();
        if (name.rfind(prefix, 0) == 0 && name.find(static_cast<char>('0' + mode), prefix.size()) != std::string::npos) {
            return readWhole(stored.string());
        }
    }
    return {};
}

// Every plain image in every mode, as the first file and as a later one. A fault
// of memory shows as a sanitizer report or a failed check of a checked build,
// either of which ends the test program; a wrong ending or a changed report
// fails here.
TEST(FuzzRegressions, PlainImagesInEveryMode) {
#ifdef _WIN32
    if (!fs::is_directory(regressions())) GTEST_SKIP() << "source tree not reachable from here";
#endif
    ASSERT_TRUE(fs::is_directory(regressions())) << regressions();
    int images = 0, storedReports = 0;
    for (const fs::path& path : sortedEntries(regressions())) {
        if (!fs::is_regular_file(path)) continue;
        std::string text = readWhole(path.string());
        Bytes image(text.begin(), text.end());
        ASSERT_GE(image.size(), 8u) << "not a file image";
        for (int mode = 0; mode <= 4; ++mode) {
            SCOPED_TRACE(path.filename().string() + ", mode " + std::to_string(mode));
            fuzz::ImageRun first = fuzz::inspectPlainImage(image.data(), image.size(), mode, 0);
            fuzz::ImageRun later = fuzz::inspectPlainImage(image.data(), image.size(), mode, 1);
            EXPECT_EQ(fuzz::endingFault(first), "");
            EXPECT_EQ(fuzz::endingFault(later), "");
            EXPECT_EQ(later.errors, first.errors);
            EXPECT_EQ(later.succeeded, first.succeeded);
            // Only the /S heading of a run's first file tells the two apart.
            std::string heading = mode == static_cast<int>(OutputMode::Short) ? shortHeading() : "";
            EXPECT_TRUE(sameBytes(first.report, heading + later.report));
            std::string expected = expectedReport(path, mode);
            if (expected.empty()) continue;
            ++storedReports;
            EXPECT_TRUE(sameBytes(first.report, expected));
        }
        // The same image through every target whose input is a plain image (pagelens-check's).
        for (const fuzz::Target& target : fuzz::kTargets) {
            if (target.input == fuzz::Input::Image) {
                EXPECT_EQ(target.run(image.data(), image.size()), "") << target.name;
            }
        }
        ++images;
    }
    EXPECT_GT(images, 0) << "no plain images in " << regressions();
    EXPECT_GT(storedReports, 0) << "no stored reports in " << PAGELENS_FUZZ_EXPECTED;
}

TEST(FuzzRegressions, SeedsOfEveryTargetPassItsChecks) {
#ifdef _WIN32
    if (!fs::is_directory(regressions())) GTEST_SKIP() << "source tree not reachable from here";
#endif
    ASSERT_TRUE(fs::is_directory(regressions())) << regressions();
    for (const fs::path& folder : sortedEntries(regressions())) {
        if (!fs::is_directory(folder)) continue;
        const fuzz::Target* target = targetNamed(folder.filename().string());
        ASSERT_NE(target, nullptr) << "no fuzz target named after the folder " << folder;
        for (const fs::path& seed : sortedEntries(folder)) {
            std::string text = readWhole(seed.string());
            Bytes bytes(text.begin(), text.end());
            EXPECT_EQ(target->run(bytes.data(), bytes.size()), "") << seed;
        }
    }
}

}  // namespace

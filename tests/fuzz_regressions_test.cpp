// Every file kept in fuzz/regressions/ runs again here, in the release and the
// sanitizer build: plain file images through the per-file work in every mode,
// as the first file and as a later one, and the seeds in fuzz/regressions/<target>/
// through that target's checks. New files are picked up as they are added.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets.h"
#include "support/run_tool.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

// A fault shows as a sanitizer report or a failed check of a checked build,
// either of which ends the test program; a clean run reaching the end is the pass.
TEST(FuzzRegressions, PlainImagesInEveryMode) {
#ifdef _WIN32
    if (!fs::is_directory(regressions())) GTEST_SKIP() << "source tree not reachable from here";
#endif
    ASSERT_TRUE(fs::is_directory(regressions())) << regressions();
    int images = 0;
    for (const fs::path& path : sortedEntries(regressions())) {
        if (!fs::is_regular_file(path)) continue;
        SCOPED_TRACE(path.filename().string());
        std::vector<uint8_t> image = readBytes(path);
        ASSERT_GE(image.size(), 8u) << "not a file image";
        for (int mode = 0; mode <= 4; ++mode) {
            for (uint32_t fileCount : {0u, 1u}) fuzz::inspectPlainImage(image.data(), image.size(), mode, fileCount);
        }
        ++images;
    }
    EXPECT_GT(images, 0) << "no plain images in " << regressions();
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
            std::vector<uint8_t> bytes = readBytes(seed);
            EXPECT_EQ(target->run(bytes.data(), bytes.size()), "") << seed;
        }
    }
}

}  // namespace

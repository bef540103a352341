// The manual pages as they are installed: the build's copies of man/ and
// man/ja/, with the version filled in, pass mandoc's lint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pagelens_version.h"
#include "support/run_check.h"
#include "support/run_tool.h"

namespace {

namespace fs = std::filesystem;

// The manual pages under a folder, as paths relative to it, sorted.
std::vector<std::string> manualsUnder(const fs::path& folder) {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".1") {
            found.push_back(entry.path().lexically_relative(folder).generic_string());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(Manuals, TheInstalledCopiesPassMandocLint) {
    POSIX_ONLY("mandoc, and the manuals are installed as text on Windows");
    if (std::system("command -v mandoc >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "mandoc is not installed (tools/setup.sh installs it)";
    }
    const std::vector<std::string> manuals = manualsUnder(PAGELENS_VERSIONED_MANUALS);
    ASSERT_EQ(manuals, manualsUnder(PAGELENS_MANUALS)) << "the build has not copied every manual of man/";
    for (const std::string& manual : manuals) {
        SCOPED_TRACE(manual);
        const std::string path = (fs::path(PAGELENS_VERSIONED_MANUALS) / manual).string();
        const std::string page = readWhole(path);
        EXPECT_NE(page.find("\n.TH "), std::string::npos);
        EXPECT_NE(page.find(" \"pagelens " PAGELENS_VERSION "\" "), std::string::npos) << "no version in .TH";
        EXPECT_EQ(page.find("@PROJECT_VERSION@"), std::string::npos);
        // mandoc counts a Japanese character as its 8-byte escape, so that an
        // ordinary Japanese line is "longer than 80 bytes" at its STYLE level:
        // those pages answer for its warnings and worse, the others for all.
        const bool japanese = manual.starts_with("ja/");
        std::string lint;
        EXPECT_TRUE(shellIn(".", std::string("mandoc -T lint ") + (japanese ? "-W warning " : "") + "'" + path + "'",
                            lint));
        EXPECT_EQ(lint, "");
    }
}

}  // namespace

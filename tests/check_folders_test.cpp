// pagelens-check -r: folders walked in a stable order, TIFF names picked out,
// links followed only with -L, and a folder that cannot be walked reported
// while the walk goes on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "check/folder_walk.h"
#include "support/check_defects.h"
#include "support/run_check.h"

namespace {

using namespace defects;

// A name as a user of the system writes it, and as the walk joins a folder
// and a name: "\" between the parts on Windows. (The walk keeps the folder's
// name as given: "scans/" stays "scans/".)
std::string native(std::string name) {
#ifdef _WIN32
    for (char& c : name) {
        if (c == '/') c = '\\';
    }
#endif
    return name;
}

std::string okLine(const std::string& name) {
    return native(name) + ": verdict=ok errors=0 warnings=0 infos=0\n";
}

// A tree with TIFF names of every case, files of other names, and folders at
// several depths, the names chosen so that the order of bytes ("Z" before
// "a") is not the order of the alphabet, and so that a folder ("a") is walked
// at its own name's place, before "a-b" that a sort of whole paths puts first.
void writeTree(const TempDir& dir) {
    const Bytes sound = build(soundGray(Order::II, false));
    for (const char* name : {"scans/a.tif", "scans/Z.TIFF", "scans/a-b.Tf8", "scans/a/x.btf", "scans/a/y.gtiff",
                             "scans/a/deep/er/z.tif", "scans/b.Tif"}) {
        dir.write(name, sound);
    }
    dir.write("scans/notes.txt", "not a TIFF\n");
    dir.write("scans/a/tif", "no extension\n");
    dir.write("scans/a/x.tif.bak", "a backup\n");
    dir.mkdir("scans/empty");
}

TEST(CheckFolders, AFolderIsWalkedInByteOrderForTiffNames) {
    TempDir dir;
    writeTree(dir);
    const RunResult run = runCheckTool({"-r", "scans"}, dir.path);
    EXPECT_EQ(run.out, okLine("scans/Z.TIFF") + okLine("scans/a/deep/er/z.tif") + okLine("scans/a/x.btf") +
                           okLine("scans/a/y.gtiff") + okLine("scans/a-b.Tf8") + okLine("scans/a.tif") +
                           okLine("scans/b.Tif") +
                           "total: 7 files, 7 ok, 0 with warnings, 0 with errors, 0 unreadable\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // The same tree as the long option, and a trailing separator kept as one.
    EXPECT_EQ(runCheckTool({"--recursive", native("scans/")}, dir.path).out, run.out);
    // --all-files takes every regular file, whatever its name.
    const RunResult all = runCheckTool({"-r", "--all-files", native("scans/a")}, dir.path);
    EXPECT_EQ(all.out, okLine("scans/a/deep/er/z.tif") + native("scans/a/tif") +
                           ": error not-tiff @0x0 - - not a TIFF header (the byte order mark or the version is wrong)\n" +
                           native("scans/a/tif") + ": verdict=errors errors=1 warnings=0 infos=0\n" +
                           okLine("scans/a/x.btf") + native("scans/a/x.tif.bak") +
                           ": error not-tiff @0x0 - - not a TIFF header (the byte order mark or the version is wrong)\n" +
                           native("scans/a/x.tif.bak") + ": verdict=errors errors=1 warnings=0 infos=0\n" +
                           okLine("scans/a/y.gtiff") +
                           "total: 5 files, 3 ok, 0 with warnings, 2 with errors, 0 unreadable; "
                           "IDs in most files: not-tiff=2\n");
    EXPECT_EQ(all.status, 1);
}

// Without -r a folder is no file to check, and the message says how to check
// what it holds; the JSON keeps the reason of anything that is not a regular
// file. A file named with -r is checked as it is, whatever its name.
TEST(CheckFolders, AFolderWithoutRecursiveSaysToUseIt) {
    TempDir dir;
    writeTree(dir);
    const RunResult run = runCheckTool({"scans", native("scans/notes.txt")}, dir.path);
    EXPECT_EQ(run.out, "scans: verdict=unreadable a folder: use -r to check the files in it\n" +
                           native("scans/notes.txt") +
                           ": error not-tiff @0x0 - - not a TIFF header (the byte order mark or the version is wrong)\n" +
                           native("scans/notes.txt") + ": verdict=errors errors=1 warnings=0 infos=0\n"
                           "total: 2 files, 0 ok, 0 with warnings, 1 with errors, 1 unreadable; "
                           "IDs in most files: not-tiff=1\n");
    EXPECT_EQ(run.status, 2);
    const RunResult json = runCheckTool({"--json", "scans"}, dir.path);
    EXPECT_NE(json.out.find("\"verdict\":\"unreadable\",\"reason\":\"not-regular\","
                            "\"message\":\"a folder: use -r to check the files in it\""),
              std::string::npos)
        << json.out;
    EXPECT_EQ(runCheckTool({"-r", "scans/notes.txt"}, dir.path).status, 1);
}

// A list may name folders too; -r walks each where it stands in the list.
TEST(CheckFolders, AListedFolderIsWalkedInItsPlace) {
    TempDir dir;
    writeTree(dir);
    dir.write("list", native("scans/b.Tif\nscans/a/deep\nscans/a.tif\n"));
    const RunResult run = runCheckTool({"-r", "--files-from=list"}, dir.path);
    EXPECT_EQ(run.out, okLine("scans/b.Tif") + okLine("scans/a/deep/er/z.tif") + okLine("scans/a.tif") +
                           "total: 3 files, 3 ok, 0 with warnings, 0 with errors, 0 unreadable\n");
}

// Links are not followed by the walk, unless -L; the folder named is, as an
// open would follow it. Under -L each folder is walked once, so a link back to
// an ancestor ends, and a link that leads nowhere is a file not found.
TEST(CheckFolders, LinksAreFollowedOnlyWithDereference) {
    POSIX_ONLY("symbolic links");
    TempDir dir;
    const Bytes sound = build(soundGray(Order::II, false));
    dir.write("real/in.tif", sound);
    dir.write("tree/own.tif", sound);
    ASSERT_EQ(symlink("../real", dir.full("tree/linked").c_str()), 0);
    ASSERT_EQ(symlink("../real/in.tif", dir.full("tree/file.tif").c_str()), 0);
    ASSERT_EQ(symlink("..", dir.full("tree/up").c_str()), 0);
    ASSERT_EQ(symlink("nowhere.tif", dir.full("tree/dangling.tif").c_str()), 0);
    ASSERT_EQ(symlink("tree", dir.full("via").c_str()), 0);

    const RunResult plain = runCheckTool({"-r", "tree"}, dir.path);
    EXPECT_EQ(plain.out, okLine("tree/own.tif") +
                             "total: 1 files, 1 ok, 0 with warnings, 0 with errors, 0 unreadable\n");
    EXPECT_EQ(runCheckTool({"-r", "via"}, dir.path).out,
              okLine("via/own.tif") + "total: 1 files, 1 ok, 0 with warnings, 0 with errors, 0 unreadable\n");

    // "up" leads to the folder above, whose "real" was walked as "linked",
    // whose "tree" is being walked, and whose "via" leads to "tree" again:
    // each folder once, under the name it was first met by.
    const RunResult followed = runCheckTool({"-rL", "tree"}, dir.path);
    EXPECT_EQ(followed.out, "tree/dangling.tif: verdict=unreadable file not found\n" + okLine("tree/file.tif") +
                                okLine("tree/linked/in.tif") + okLine("tree/own.tif") +
                                "total: 4 files, 3 ok, 0 with warnings, 0 with errors, 1 unreadable\n");
    EXPECT_FALSE(followed.timedOut);
    EXPECT_EQ(runCheckTool({"-r", "--dereference", "tree"}, dir.path).out, followed.out);
}

// A folder the user may not read is reported, and the walk goes on with the
// names after it.
TEST(CheckFolders, AFolderThatCannotBeReadIsReportedAndTheWalkGoesOn) {
    POSIX_ONLY("permissions");
    TempDir dir;
    const Bytes sound = build(soundGray(Order::II, false));
    dir.write("tree/a.tif", sound);
    dir.write("tree/locked/hidden.tif", sound);
    dir.write("tree/z.tif", sound);
    ASSERT_EQ(chmod(dir.full("tree/locked").c_str(), 0), 0);
    // The walk may run as another user, when the tests run as root.
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    ASSERT_EQ(chmod(dir.full("tree").c_str(), 0755), 0);
    RunOptions options;
    options.cwd = dir.path;
    TempDir bin;
    runAsNobody(options, bin, PAGELENS_CHECK_BINARY);
    const RunResult run = runProcess({"-r", "tree"}, options);
    chmod(dir.full("tree/locked").c_str(), 0700);
    EXPECT_EQ(run.out, okLine("tree/a.tif") + "tree/locked: verdict=unreadable permission denied\n" +
                           okLine("tree/z.tif") +
                           "total: 3 files, 2 ok, 0 with warnings, 0 with errors, 1 unreadable\n");
    EXPECT_EQ(run.status, 2);
}

// Names that go away while the walk is under way: a folder listed but gone
// when its turn comes is not found, and the walk goes on; a file listed but
// gone is handed on, to be found missing when it is read.
TEST(FolderWalk, NamesThatVanishMidWalkAreToldAndTheWalkGoesOn) {
    TempDir dir;
    const Bytes sound = build(soundGray(Order::II, false));
    dir.write("tree/a.tif", sound);
    dir.write("tree/b/in.tif", sound);
    dir.write("tree/c.tif", sound);
    dir.write("tree/d.tif", sound);
    std::vector<std::string> told;
    const WalkVisit visit = [&](const std::string& name, Readability why) {
        told.push_back(name.substr(dir.path.size() + 1) + " " + std::string(readabilityName(why)));
        if (name.ends_with("a.tif")) {
            std::filesystem::remove_all(dir.full("tree/b"));
            std::filesystem::remove(dir.full("tree/c.tif"));
        }
    };
    walkFolder(dir.full("tree"), WalkChoices{}, visit, [] { return false; });
    EXPECT_EQ(told, (std::vector<std::string>{native("tree/a.tif") + " read", native("tree/b") + " not-found",
                                              native("tree/c.tif") + " read", native("tree/d.tif") + " read"}));
    // A stop ends the walk before the next name.
    told.clear();
    size_t asked = 0;
    walkFolder(dir.full("tree"), WalkChoices{}, visit, [&] { return ++asked > 1; });
    EXPECT_EQ(told, (std::vector<std::string>{native("tree/a.tif") + " read"}));
}

TEST(FolderWalk, TiffExtensionsInAnyCase) {
    for (const char* name : {"a.tif", "a.TIF", "a.tiff", "a.TiFf", "b.btf", "b.tf8", "b.btiff", "c.gtif", "c.gtiff",
                             "d.ptif", "d.tff", ".tif"}) {
        EXPECT_TRUE(hasTiffExtension(name)) << name;
    }
    for (const char* name : {"a.tif.bak", "tif", "a.tifff", "a.jpg", "a_tif", "", "a.t if"}) {
        EXPECT_FALSE(hasTiffExtension(name)) << name;
    }
}

}  // namespace

// The platform layer: the path split, wildcard matching, the file finder and
// the input file's descriptors.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/finder.h"
#include "platform/path_split.h"
#include "support/run_tool.h"

namespace {

// ---------------------------------------------------------------- path split

struct SplitCase {
    std::string name;
    std::string path;
    int status;  // 0, or non-zero for a part that does not fit
    // What the path must split into: the drive keeps its colon, the directory its separators and
    // the extension its dot. A row with a non-zero status leaves these four out, so they are empty
    // and go uncompared.
    std::string drive, directory, fileName, extension;
};

// Checks one row. A fatal failure in here returns to the caller's loop and not out of the test, so
// the rows after a failing one still run; the trace names the row.
void expectSplit(const SplitCase& c) {
    SCOPED_TRACE(c.name);
    platform::PathParts parts;
    bool fits = platform::splitPath(c.path, parts);
    if (c.status == 0) {
        ASSERT_TRUE(fits);
        EXPECT_EQ(parts.drive, c.drive);
        EXPECT_EQ(parts.directory, c.directory);
        EXPECT_EQ(parts.name, c.fileName);
        EXPECT_EQ(parts.extension, c.extension);
        // Joined in this order the parts must give back the path byte for byte, so no colon,
        // separator or dot may be dropped or doubled: "C:" + "\dir\" + "a" + ".tif" is
        // "C:\dir\a.tif" again.
        EXPECT_EQ(parts.drive + parts.directory + parts.name + parts.extension, c.path);
    } else {
        EXPECT_FALSE(fits);
    }
}

TEST(SplitPath, Parts) {
    // A hex escape in a literal swallows every hex digit after it, so a row must not let a letter
    // from a to f or a digit follow one directly: "\x95a" would be read as one escape too large
    // for a char. The rows here follow each escape with a dot, a slash or another escape.
    const std::vector<SplitCase> cases = {
        {"absolute POSIX path", "/tmp/scans/a.tif", 0, "", "/tmp/scans/", "a", ".tif"},
        {"several dots: the last one", "/d/page.01.tif", 0, "", "/d/", "page.01", ".tif"},
        {"no directory", "a.tif", 0, "", "", "a", ".tif"},
        {"no dot", "/d/noext", 0, "", "/d/", "noext", ""},
        {"dot only in the directory", "/d.x/noext", 0, "", "/d.x/", "noext", ""},
        {"leading dot", "/d/.hidden", 0, "", "/d/", "", ".hidden"},
        {"trailing dot", "/d/a.", 0, "", "/d/", "a", "."},
        {"ends in a separator", "/d/e/", 0, "", "/d/e/", "", ""},
        {"root", "/", 0, "", "/", "", ""},
        {"empty", "", 0, "", "", "", ""},
        {"backslash is a separator too", "/d/a\\b.tif", 0, "", "/d/a\\", "b", ".tif"},
        {"Windows path with drive", "C:\\dir\\a.tif", 0, "C:", "\\dir\\", "a", ".tif"},
        {"drive without directory", "C:a.tif", 0, "C:", "", "a", ".tif"},
        {"colon not second", "ab:c.tif", 0, "", "", "ab:c", ".tif"},
        // Code page 932: the trail byte of a double-byte character is never a separator.
        {"kanji with trail 0x5C as the name", "/d/\x95\x5C.tif", 0, "", "/d/", "\x95\x5C", ".tif"},
        {"trail 0x5C inside the name", "/d/\x83\x5C\x83\x74\x83\x67.tif", 0, "", "/d/",
         "\x83\x5C\x83\x74\x83\x67", ".tif"},
        {"trail 0x5C at the end, no extension", "/d/a\x95\x5C", 0, "", "/d/", "a\x95\x5C", ""},
        {"trail 0x5C in the directory", "/\x95\x5C/a.tif", 0, "", "/\x95\x5C/", "a", ".tif"},
        {"trail 0x5C then a real separator", "/\x95\x5C\\a.tif", 0, "", "/\x95\x5C\\", "a", ".tif"},
        {"lead byte as the last byte", "/d/a\x95", 0, "", "/d/", "a\x95", ""},
        // A lead byte pairs only with a trail byte (0x40-0x7E, 0x80-0xFC); before
        // any other byte it stands alone, so "/" and "." after it still count.
        {"directory ends in a lead byte", "/x\x95/inner.tif", 0, "", "/x\x95/", "inner", ".tif"},
        {"every directory ends in a lead byte", "/\x81/\xFC/a.tif", 0, "", "/\x81/\xFC/", "a", ".tif"},
        {"lead byte before the dot", "/d/a\x95.tif", 0, "", "/d/", "a\x95", ".tif"},
        {"lead byte as a whole name", "/d/\x95/\x95", 0, "", "/d/\x95/", "\x95", ""},
        {"lead byte pairs with a lead byte in the trail range", "/d/\x95\x95\\a", 0, "", "/d/\x95\x95\\", "a", ""},
        // Only 0x81-0x9F and 0xE0-0xFC are lead bytes.
        {"0x80 is no lead byte", "/d/\x80\\a.tif", 0, "", "/d/\x80\\", "a", ".tif"},
        {"0x81 is a lead byte", "/d/\x81\\a.tif", 0, "", "/d/", "\x81\\a", ".tif"},
        {"0x9F is a lead byte", "/d/\x9F\\a.tif", 0, "", "/d/", "\x9F\\a", ".tif"},
        {"0xA0 is no lead byte", "/d/\xA0\\a.tif", 0, "", "/d/\xA0\\", "a", ".tif"},
        {"half-width katakana is no lead byte", "/d/\xB1\\a.tif", 0, "", "/d/\xB1\\", "a", ".tif"},
        {"0xDF is no lead byte", "/d/\xDF\\a.tif", 0, "", "/d/\xDF\\", "a", ".tif"},
        {"0xE0 is a lead byte", "/d/\xE0\\a.tif", 0, "", "/d/", "\xE0\\a", ".tif"},
        {"0xFC is a lead byte", "/d/\xFC\\a.tif", 0, "", "/d/", "\xFC\\a", ".tif"},
        {"0xFD is no lead byte", "/d/\xFD\\a.tif", 0, "", "/d/\xFD\\", "a", ".tif"},
    };
    for (const SplitCase& c : cases) expectSplit(c);
}

// "/ddd.../" of a given length, and ".eee..." likewise.
std::string directoryOf(size_t length) {
    // The length counts both slashes, so 255 gives "/", 253 times "d" and "/". It has to be at
    // least 1, because front() and back() need a character to write to.
    std::string text(length, 'd');
    text.front() = text.back() = '/';
    return text;
}

std::string extensionOf(size_t length) {
    // The dot is part of the length: 255 gives "." and 254 times "e". The limit tested with it is
    // therefore one for the extension including its dot.
    std::string text(length, 'e');
    text.front() = '.';
    return text;
}

TEST(SplitPath, EachPartHasItsLimit) {
    const std::string dir255 = directoryOf(255);
    const std::string dir256 = directoryOf(256);
    const std::string name255(255, 'n');
    const std::string name256(256, 'n');
    const std::string ext255 = extensionOf(255);
    const std::string ext256 = extensionOf(256);
    // The closing "/" sits at index 254, so index 253 is the byte just before it. "/" is 0x2F and
    // lies outside the trail range, which is why the lead byte must not swallow it.
    std::string leadEnded255 = dir255;
    leadEnded255[253] = '\x95';  // "/ddd...d\x95/"
    // Each limit is tried on both sides: 255 bytes fit, 256 do not. The limits are separate, so a
    // path of 3 * 255 = 765 bytes still passes, and "C:" takes nothing from the directory's 255.
    // The byte 0x88 is both a lead and a trail byte, so an even run of it pairs up: 127 * 2 + 1 =
    // 255 fits, 128 * 2 = 256 does not.
    const std::vector<SplitCase> cases = {
        {"directory of 255 bytes", dir255 + "a.tif", 0, "", dir255, "a", ".tif"},
        {"directory of 256 bytes", dir256 + "a.tif", 1},
        {"name of 255 bytes", "/d/" + name255 + ".tif", 0, "", "/d/", name255, ".tif"},
        {"name of 256 bytes", "/d/" + name256 + ".tif", 1},
        {"extension of 255 bytes", "/d/a" + ext255, 0, "", "/d/", "a", ext255},
        {"extension of 256 bytes", "/d/a" + ext256, 1},
        {"all three at their limit", dir255 + name255 + ext255, 0, "", dir255, name255, ext255},
        {"drive with a directory of 255 bytes", "C:" + dir255 + "a", 0, "C:", dir255, "a", ""},
        {"drive with a directory of 256 bytes", "C:" + dir256 + "a", 1},
        // Double-byte characters count as two bytes.
        {"name of 127 kanji and one byte", "/d/" + std::string(127 * 2, '\x88') + "n", 0, "", "/d/",
         std::string(127 * 2, '\x88') + "n", ""},
        {"name of 128 kanji", "/d/" + std::string(128 * 2, '\x88'), 1},
        // A lead byte before the last "/" leaves both parts their own length.
        {"directory of 255 bytes ending in a lead byte", leadEnded255 + name255, 0, "", leadEnded255, name255, ""},
    };
    for (const SplitCase& c : cases) expectSplit(c);
}

// ------------------------------------------------------------ wildcard match

TEST(WildcardMatch, WholeNameByteForByte) {
    struct Case {
        std::string pattern, name;
        bool expected;
    };
    // Rows with several stars need a star to give up its first choice. With "*aab" on "aaab", a
    // star that takes nothing fails at the third byte; it has to take one "a" for the rest to fit.
    // "a*b*c" on "abbbcb" has no solution, since the name must end where the pattern's "c" does.
    const std::vector<Case> cases = {
        {"a.tif", "a.tif", true},   {"a.tif", "a.tiff", false}, {"a.tif", "xa.tif", false},
        {"*.tif", "a.tif", true},   {"*.tif", ".tif", true},    {"*.tif", "a.tif.bak", false},
        {"*.tif", "a.TIF", false},  {"A.tif", "a.tif", false},  {"*", "", true},
        {"*", ".", true},           {"*", "..", true},          {"**", "x", true},
        {"?", "", false},           {"?", "a", true},           {"?", "ab", false},
        {"a?c", "abc", true},       {"a?c", "ac", false},       {"a?c", "abbc", false},
        {"?*", "x", true},          {"*?", "", false},          {"*?*", "xyz", true},
        {"*.*", "noext", false},    {"*.*", "a.b", true},       {".*", "..", true},
        {"", "", true},             {"", "a", false},
        // Backtracking over several stars.
        {"*ab", "aab", true},       {"*aab", "aaab", true},     {"a*b*c", "abbbc", true},
        {"a*b*c", "abbbcb", false}, {"*a*b", "xxaxxb", true},   {"*a*b", "xxaxxbc", false},
        {"*x*y*z", "xyxyxz", true}, {"*x*y*z", "zyx", false},
        // "[" and "\" are ordinary bytes.
        {"[ab].tif", "a.tif", false}, {"[ab].tif", "[ab].tif", true},
        {"a\\*", "a\\x", true},     {"a\\*", "a*", false},      {"a\\?", "a?", false},
        // A byte is a byte: "?" does not take a double-byte character whole.
        {"?.tif", "\x95\x5C.tif", false}, {"??.tif", "\x95\x5C.tif", true},
        {"*\x5C.tif", "\x95\x5C.tif", true},
        // A name holding "*" or "?" itself: the pattern's "*" is still a wildcard.
        {"*.tif", "*x.tif", true},  {"*a", "*a*a*a", true},     {"?*b", "?xb", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pattern \"" + c.pattern + "\" name \"" + c.name + "\"");
        EXPECT_EQ(platform::wildcardMatch(c.pattern, c.name), c.expected);
    }
}

// --------------------------------------------------------------- the finder

struct Match {
    // One match as the finder reported it, copied out so that it outlives the next step of the
    // search.
    std::string name;
    bool dots;
    bool directory;
    std::string fullPath;
    // What findNextFile returned while loading this very match: true when another one follows, so
    // the last match of a search holds false.
    bool more;

    // Compares all five fields, which lets a whole vector of matches be checked with one
    // EXPECT_EQ.
    bool operator==(const Match&) const = default;
};

// Lets a failed comparison print the fields readably. It stands in the same namespace as Match
// because googletest finds it by the argument's type.
std::ostream& operator<<(std::ostream& out, const Match& m) {
    return out << "{" << m.name << " dots=" << m.dots << " dir=" << m.directory << " " << m.fullPath
               << " more=" << m.more << "}";
}

// Every match of a pattern, as the run loop sees them; empty when the search
// finds nothing.
std::vector<Match> findAll(const std::string& pattern, bool* found = nullptr) {
    platform::FileFinder finder;
    // This only tells whether there is a match; the first one is loaded by the first findNextFile.
    // For two files the calls give true here, then true with the first name, then false with the
    // second.
    bool first = platform::findFirstFile(finder, pattern);
    if (found != nullptr) *found = first;
    std::vector<Match> matches;
    if (first) {
        bool more = true;
        // A false from findNextFile still comes with a loaded match, so the loop stores it before
        // it tests the flag. The bound of 1000 ends a search that would go on reporting more, and
        // the test then fails on the size and does not hang.
        while (more && matches.size() < 1000) {
            more = platform::findNextFile(finder);
            // The name and the four answers all belong to the finder's current match, so they are
            // taken before the next step replaces it.
            matches.push_back({finder.current, platform::isDotsMatch(finder), platform::isDirectoryMatch(finder),
                               platform::matchFullPath(finder), more});
        }
    }
    // Reached after a search without a match too, so closing has to work on a finder whose
    // findFirstFile returned false.
    platform::closeFinder(finder);
    return matches;
}

std::vector<std::string> namesOf(const std::vector<Match>& matches) {
    std::vector<std::string> names;
    for (const Match& m : matches) names.push_back(m.name);
    return names;
}

class Finder : public ::testing::Test {
protected:
    void SetUp() override {
        POSIX_ONLY("the POSIX finder: byte order, case, links, \"\\\" in names");
        // Some names differ only in case ("a.tif" and "a.TIF", "B.tif" and "b.tif"), so the
        // directory must be on a case-sensitive file system to hold them all. "a\\b.tif" is a
        // single name with one backslash in it.
        for (const char* name : {"b.tif", "a.tif", "B.tif", "_x.tif", "a.TIF", "a.tiff", "[a].tif", "a\\b.tif",
                                 ".hidden.tif", "\x95\x5C.tif", "noext"}) {
            dir.write(name, std::string("x"));
        }
        // A directory whose own name fits "*.tif" shows that directories are matched like files
        // and only marked. c.tif exists just one level down, so finding it from the top would mean
        // that the finder had descended.
        dir.mkdir("sub.tif");
        dir.mkdir("sub/deeper");
        dir.write("sub/c.tif", std::string("x"));
        // Link targets are resolved from the directory holding the link, so "sub" works wherever
        // the temporary directory lies. A fatal failure in SetUp keeps the test body from running
        // on half a directory.
        ASSERT_EQ(::symlink("sub", dir.full("link-to-dir.tif").c_str()), 0);
        ASSERT_EQ(::symlink("missing", dir.full("dangling.tif").c_str()), 0);
    }
    // googletest builds a new fixture object for each test, so no test sees files that another one
    // changed.
    TempDir dir;
};

TEST_F(Finder, MatchesInByteOrderWithFullPaths) {
    std::vector<Match> matches = findAll(dir.path + "/*.tif");
    const std::string d = dir.path + "/";
    // The order is that of unsigned byte values: "." 0x2E, "B" 0x42, "[" 0x5B, "_" 0x5F, "a" 0x61,
    // and 0x95 last; with signed bytes the kanji would come first. A link is marked by what it
    // points to but keeps its own name in the full path, and a dangling one is still listed, as no
    // directory.
    std::vector<Match> expected = {
        {".hidden.tif", false, false, d + ".hidden.tif", true},
        {"B.tif", false, false, d + "B.tif", true},
        {"[a].tif", false, false, d + "[a].tif", true},
        {"_x.tif", false, false, d + "_x.tif", true},
        {"a.tif", false, false, d + "a.tif", true},
        {"a\\b.tif", false, false, d + "a\\b.tif", true},
        {"b.tif", false, false, d + "b.tif", true},
        {"dangling.tif", false, false, d + "dangling.tif", true},
        {"link-to-dir.tif", false, true, d + "link-to-dir.tif", true},
        {"sub.tif", false, true, d + "sub.tif", true},
        {"\x95\x5C.tif", false, false, d + "\x95\x5C.tif", false},
    };
    EXPECT_EQ(matches, expected);
}

TEST_F(Finder, NamePatterns) {
    struct Case {
        std::string namePattern;
        std::vector<std::string> names;
    };
    // The names of each row are in the finder's byte order, because the lists are compared as they
    // come. "*." finds both dot entries: the star takes nothing for "." and one dot for "..".
    const std::vector<Case> cases = {
        {"a.tif", {"a.tif"}},
        {"?.tif", {"B.tif", "a.tif", "b.tif"}},
        {"a.*", {"a.TIF", "a.tif", "a.tiff"}},
        {"[a].tif", {"[a].tif"}},
        {"a\\b.tif", {"a\\b.tif"}},
        {"*\\*", {"a\\b.tif", "\x95\x5C.tif"}},  // the kanji's trail byte is "\"
        {"A.tif", {}},
        {"*.TIF", {"a.TIF"}},
        {"noext", {"noext"}},
        {"*.", {".", ".."}},
        {"..", {".."}},
        {".", {"."}},
        {".*", {".", "..", ".hidden.tif"}},
        {"sub", {"sub"}},
        {"c.tif", {}},  // only in a subdirectory: the finder does not descend
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("name pattern \"" + c.namePattern + "\"");
        // Starts as the wrong answer for the rows without names, so that false can only come from
        // findAll.
        bool found = true;
        std::vector<Match> matches = findAll(dir.path + "/" + c.namePattern, &found);
        EXPECT_EQ(namesOf(matches), c.names);
        EXPECT_EQ(found, !c.names.empty());
    }
}

TEST_F(Finder, DotsAreListedAndMarked) {
    std::vector<Match> matches = findAll(dir.path + "/*");
    // The lines below read the first two matches directly, and the third is what makes the loop
    // run at least once.
    ASSERT_GE(matches.size(), 3u);
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(matches[0], (Match{".", true, true, dir.path + "/.", true}));
    EXPECT_EQ(matches[1], (Match{"..", true, true, dir.path + "/..", true}));
    for (size_t i = 2; i < matches.size(); ++i) {
        SCOPED_TRACE(matches[i].name);
        EXPECT_FALSE(matches[i].dots);
        // std::string compares chars as unsigned bytes, so this is the finder's own order. The
        // test is strict, so a name listed twice fails as well; the first round compares ".." with
        // the first ordinary name.
        EXPECT_LT(matches[i - 1].name, matches[i].name);
    }
    EXPECT_FALSE(matches.back().more);
}

TEST_F(Finder, DirectoryPartIsMadeAbsolute) {
    struct Case {
        std::string pattern;
        std::string fullPath;
    };
    // "..", ".", doubled slashes and links in the directory part are all resolved before the name
    // is added, so the link row ends in /sub/c.tif. The expected paths start with dir.path
    // unchanged, which holds only if that path is itself absolute and free of links.
    const std::vector<Case> cases = {
        {dir.path + "/sub/c.tif", dir.path + "/sub/c.tif"},
        {dir.path + "/sub/deeper/../c.tif", dir.path + "/sub/c.tif"},
        {dir.path + "/./sub//c.tif", dir.path + "/sub/c.tif"},
        {dir.path + "/link-to-dir.tif/c.tif", dir.path + "/sub/c.tif"},
        {dir.path + "//a.tif", dir.path + "/a.tif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::vector<Match> matches = findAll(c.pattern);
        ASSERT_EQ(matches.size(), 1u);
        EXPECT_EQ(matches[0].fullPath, c.fullPath);
        EXPECT_FALSE(matches[0].directory);
        EXPECT_FALSE(matches[0].more);
    }
}

TEST_F(Finder, NothingMatches) {
    // Each pattern must fail quietly: no match and no directory to read look the same to the
    // caller. In the row with the backslash the whole of "sub.tif\*" is the name pattern, and no
    // entry starts that way.
    const std::vector<std::string> patterns = {
        dir.path + "/",                  // empty name pattern
        dir.path + "/sub/",              // empty name pattern of an existing directory
        dir.path + "/missing/*.tif",     // directory part that does not exist
        dir.path + "/a.tif/*",           // directory part that is a file
        dir.path + "/dangling.tif/*",    // directory part that is a dangling link
        dir.path + "/*.png",             // no name matches
        dir.path + "/sub.tif\\*",        // "\" is no separator for the finder
        "",                              // empty pattern
    };
    for (const std::string& pattern : patterns) {
        SCOPED_TRACE("pattern \"" + pattern + "\"");
        bool found = true;
        std::vector<Match> matches = findAll(pattern, &found);
        EXPECT_FALSE(found);
        EXPECT_TRUE(matches.empty());
    }
}

TEST(FinderAtRoot, RootIsJoinedWithOneSlash) {
    POSIX_ONLY("the POSIX root directory");
    struct stat info;
    // The patterns below look for /tmp, so its absence is reported here and not as a finder
    // failure.
    ASSERT_EQ(::stat("/tmp", &info), 0);
    // "/./tm?" gives a single match as long as the root directory has no other three-byte name
    // starting with "tm".
    for (const std::string pattern : {"/tmp", "//tmp", "/./tm?"}) {
        SCOPED_TRACE(pattern);
        std::vector<Match> matches = findAll(pattern);
        ASSERT_EQ(matches.size(), 1u);
        EXPECT_EQ(matches[0], (Match{"tmp", false, true, "/tmp", false}));
    }
    std::vector<Match> dots = findAll("/..");
    ASSERT_EQ(dots.size(), 1u);
    // The dot name is appended as it stands and not resolved, although the parent of the root is
    // the root itself.
    EXPECT_EQ(dots[0].fullPath, "/..");
    EXPECT_TRUE(dots[0].dots);
}

// A match is opened by the directory as the pattern names it: the same file
// as its full path, found through fewer folders.
TEST(FinderOpenPath, TheDirectoryAsTyped) {
    POSIX_ONLY("paths joined with \"/\"");
    TempDir dir;
    dir.write("sub/a.tif", std::string("x"));
    platform::FileFinder finder;
    // The doubled slash tells the two paths apart: the full path is cleaned to one slash, while
    // the open path keeps the directory text up to the pattern's last slash.
    ASSERT_TRUE(platform::findFirstFile(finder, dir.path + "/sub//*.tif"));
    platform::findNextFile(finder);
    EXPECT_EQ(platform::matchFullPath(finder), dir.path + "/sub/a.tif");
    EXPECT_EQ(platform::matchOpenPath(finder), dir.path + "/sub//a.tif");
    // With a null buffer getcwd allocates one of the needed size, which the caller has to free.
    // The working directory belongs to the whole process, so it must be put back for the tests
    // that run after this one.
    char* before = ::getcwd(nullptr, 0);
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(::chdir((dir.path + "/sub").c_str()), 0);
    // From here until the second chdir the results are only stored. An ASSERT in between would
    // leave the test with the wrong working directory and the buffer unfreed.
    const bool found = platform::findFirstFile(finder, "*.tif");
    platform::findNextFile(finder);
    const std::string full = platform::matchFullPath(finder), open = platform::matchOpenPath(finder);
    EXPECT_EQ(::chdir(before), 0);
    std::free(before);
    EXPECT_TRUE(found);
    EXPECT_EQ(open, "a.tif");
    // "/sub/a.tif" has 10 characters, so this compares just the tail and leaves open how the
    // system spells the path above it.
    EXPECT_EQ(full.substr(full.size() - 10), "/sub/a.tif");
    platform::closeFinder(finder);
}

TEST(FinderReuse, ANewSearchForgetsTheLastOne) {
    POSIX_ONLY("full paths joined with \"/\"");
    TempDir first, second;
    first.write("a.tif", std::string("x"));
    first.write("b.tif", std::string("x"));
    second.write("c.tif", std::string("x"));
    platform::FileFinder finder;
    ASSERT_TRUE(platform::findFirstFile(finder, first.path + "/*.tif"));
    // True means that b.tif is still waiting when the next search starts. If that search kept the
    // old list, the following step would report more matches or the wrong name.
    EXPECT_TRUE(platform::findNextFile(finder));
    ASSERT_TRUE(platform::findFirstFile(finder, second.path + "/*.tif"));
    EXPECT_FALSE(platform::findNextFile(finder));
    EXPECT_EQ(finder.current, "c.tif");
    EXPECT_EQ(platform::matchFullPath(finder), second.path + "/c.tif");
    // A search that finds nothing must clear the list too, or the step after it would move through
    // the matches of the search before.
    EXPECT_FALSE(platform::findFirstFile(finder, second.path + "/*.png"));
    EXPECT_FALSE(platform::findNextFile(finder));
    platform::closeFinder(finder);
}

// ---------------------------------------------------------------- input files

size_t openDescriptors() {
    // The count includes "." and ".." and the descriptor opened to read the folder. That surplus
    // is the same on each call, so only differences between two counts mean anything; 0 means the
    // folder could not be read.
    size_t count = 0;
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr) return 0;
    while (readdir(folder) != nullptr) ++count;
    closedir(folder);
    return count;
}

// Whatever was opened, a close leaves no descriptor behind: a batch of
// thousands of files must not run out of them. The file is read through the
// descriptor opened, whether or not its number follows the one it was
// reopened through (both closed in one call, or one by one).
TEST(InputFile, EveryOpenIsClosedWhole) {
    POSIX_ONLY("descriptors counted in /proc/self/fd");
    TempDir dir;
    // The length is given because the fourth byte is zero: built from the literal alone, the
    // string would stop after "II*".
    const std::string body("II*\0body", 8);
    const std::string regular = dir.write("page.tif", body);
    const std::string folder = dir.mkdir("folder");
    const std::string missing = dir.full("missing.tif");
    // The first open takes a descriptor that is kept for the run.
    platform::InputFile first;
    ASSERT_TRUE(platform::openInputFile(regular, first));
    platform::closeInputFile(first);
    // Taken after the first open and close, so the descriptor kept for the run is part of the
    // baseline and does not look like a leak.
    const size_t before = openDescriptors();
    ASSERT_GT(before, 0u);
    // A descriptor lost in any of the three kinds of open adds up to 100 by the end. A folder
    // opens successfully and is only marked as not regular, so it needs its close as well, and the
    // failed open of a missing file is followed by a close too.
    for (int round = 0; round < 100; ++round) {
        platform::InputFile file;
        ASSERT_TRUE(platform::openInputFile(regular, file));
        // Zeroed, so bytes that were not read cannot pass for the body.
        uint8_t bytes[8] = {};
        EXPECT_EQ(platform::readFully(file, bytes, 8), 8u);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 8), body);
        platform::closeInputFile(file);
        ASSERT_TRUE(platform::openInputFile(folder, file));
        EXPECT_FALSE(file.regular);
        platform::closeInputFile(file);
        EXPECT_FALSE(platform::openInputFile(missing, file));
        platform::closeInputFile(file);
    }
    // A hole below a taken number: the named descriptor gets the hole, the
    // reopened one the number after the taken one.
    const int low = ::dup(1), taken = ::dup(1);
    // dup returns the lowest free number, so low lies below taken. If they are 5 and 6 and 7 is
    // free, closing low makes the next two descriptors 5 and 7, which are not neighbours.
    ASSERT_GE(low, 0);
    ASSERT_GE(taken, 0);
    ::close(low);
    platform::InputFile file;
    ASSERT_TRUE(platform::openInputFile(regular, file));
    uint8_t bytes[8] = {};
    EXPECT_EQ(platform::readFully(file, bytes, 8), 8u);
    platform::closeInputFile(file);
    ::close(taken);
    // Both duplicates are closed by now, so the count must be back at the baseline exactly.
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace

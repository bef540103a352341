// pagelens-check --hash: the digests of every file read, taken in the pass
// that reads it (a large file read whole for them, a piece at a time), in the
// text, JSON and HTML outputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/check_file.h"
#include "support/check_defects.h"
#include "support/file_text.h"
#include "support/run_check.h"

namespace {

using namespace defects;

// The digests of "abc" and of nothing, as RFC 1321 and FIPS 180-2 give them.
const std::string kAbc =
    "md5=900150983cd24fb0d6963f7d28e17f72 sha1=a9993e364706816aba3e25717850c26c9cd0d89d "
    "sha256=ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad "
    "sha512=ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
    "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f";
const std::string kEmptySha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

TEST(CheckHash, EachDigestOnTheVerdictLine) {
    TempDir dir;
    dir.write("abc.tif", std::string("abc"));
    const RunResult run = runCheckTool({"--hash=sha512,md5", "--hash=sha256,sha1", "abc.tif"}, dir.path);
    EXPECT_EQ(run.out, "abc.tif: error not-tiff @0x0 - - not a TIFF header (the byte order mark or the version is wrong)\n"
                       "abc.tif: verdict=errors errors=1 warnings=0 infos=0 " + kAbc + "\n"
                       "total: 1 files, 0 ok, 0 with warnings, 1 with errors, 0 unreadable; "
                       "IDs in most files: not-tiff=1\n");
    EXPECT_EQ(run.err, "");
    // An empty file is read, and has the digest of nothing; a file not read has none.
    dir.write("empty.tif", std::string());
    const RunResult empty = runCheckTool({"--hash=sha256", "empty.tif", "gone.tif"}, dir.path);
    EXPECT_NE(empty.out.find("empty.tif: verdict=errors errors=1 warnings=0 infos=0 sha256=" + kEmptySha256 + "\n"),
              std::string::npos)
        << empty.out;
    EXPECT_NE(empty.out.find("gone.tif: verdict=unreadable file not found\n"), std::string::npos) << empty.out;
    // Without --hash, the verdict line is as it always was.
    EXPECT_NE(runCheckTool({"abc.tif"}, dir.path).out.find("infos=0\n"), std::string::npos);
}

TEST(CheckHash, JsonStatesEveryDigestAskedFor) {
    TempDir dir;
    dir.write("abc.tif", std::string("abc"));
    const RunResult run = runCheckTool({"--json", "--hash=sha256,md5", "abc.tif", "gone.tif"}, dir.path);
    const std::string start =
        "{\"file\":\"abc.tif\",\"size\":3,\"hashes\":{\"md5\":\"900150983cd24fb0d6963f7d28e17f72\","
        "\"sha256\":\"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\"},";
    EXPECT_EQ(run.out.substr(0, start.size()), start);
    EXPECT_NE(run.out.find("{\"file\":\"gone.tif\",\"size\":null,\"hashes\":null,"), std::string::npos) << run.out;
    EXPECT_EQ(runCheckTool({"--json", "abc.tif"}, dir.path).out.find("hashes"), std::string::npos);
}

TEST(CheckHash, HtmlShowsTheDigests) {
    TempDir dir;
    dir.write("abc.tif", std::string("abc"));
    const RunResult run = runCheckTool({"--html=r.html", "--hash=sha1", "abc.tif"}, dir.path);
    EXPECT_EQ(run.status, 1);
    const std::string page = readWhole(dir.full("r.html"));
    EXPECT_NE(page.find("<p class=\"hash\">SHA-1 <code>a9993e364706816aba3e25717850c26c9cd0d89d</code></p>"),
              std::string::npos);
}

TEST(CheckHash, ANameThatIsNoDigestIsRefused) {
    TempDir dir;
    for (const char* value : {"--hash=crc32", "--hash=sha256,", "--hash=SHA256", "--hash="}) {
        SCOPED_TRACE(value);
        const RunResult run = runCheckTool({value, "a.tif"}, dir.path);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        const std::string name = std::string(value).substr(std::string(value).find_last_of("=,") + 1);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
                  "pagelens-check: option '--hash': '" + name + "' is not a hash (md5, sha1, sha256, sha512)\n");
    }
}

// A file larger than those read whole is read whole for its digests, a piece
// at a time; its structure is checked as before, where it lies. The pieces'
// edges, and the limit of the files read whole, are where a digest would go
// wrong: the digests are held to coreutils' on files around them.
TEST(CheckHash, LargeFilesAreDigestedWhole) {
    POSIX_ONLY("coreutils as the oracle");
    TempDir dir;
    const Bytes sound = build(soundGray(Order::II, false));
    const std::string head(reinterpret_cast<const char*>(sound.data()), sound.size());
    std::vector<std::string> names;
    for (uint64_t size : {kReadPiece - 1, kReadPiece, kReadPiece + 1, kWholeFileLimit, kWholeFileLimit + 1,
                          kWholeFileLimit + 3 * kReadPiece + 17}) {
        // Bytes that differ from piece to piece, so that a piece read twice or
        // left out changes the digest.
        std::string bytes = head;
        bytes.reserve(static_cast<size_t>(size));
        for (uint64_t i = bytes.size(); i < size; ++i) bytes += static_cast<char>((i * 2654435761u) >> 13);
        names.push_back("f" + std::to_string(size) + ".tif");
        dir.write(names.back(), bytes);
    }
    std::vector<std::string> args = {"--hash=md5,sha256"};
    args.insert(args.end(), names.begin(), names.end());
    const RunResult run = runCheckTool(args, dir.path);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string md5, sha256;
        ASSERT_TRUE(shellIn(dir.path, "md5sum " + name + " | cut -d' ' -f1 | tr -d '\\n'", md5));
        ASSERT_TRUE(shellIn(dir.path, "sha256sum " + name + " | cut -d' ' -f1 | tr -d '\\n'", sha256));
        EXPECT_NE(run.out.find(name + ": verdict=warnings errors=0 warnings=1 infos=0 md5=" + md5 + " sha256=" +
                               sha256 + "\n"),
                  std::string::npos)
            << run.out;
    }
}

}  // namespace

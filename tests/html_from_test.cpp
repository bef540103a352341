// pagelens-check --html-from end to end: the report rendered from JSON Lines
// is the report --html writes in the same run, byte for byte, in the language
// of the run that renders it; shards checked by GNU parallel on several hosts
// merge into the single run's JSON and report; a line that is not what
// --json --map writes is refused with its number, and no report is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/texts.h"
#include "html/samples.h"
#include "support/check_builder.h"
#include "support/check_defects.h"
#include "support/file_text.h"
#include "support/run_check.h"

namespace {

// Files for every part of the report: a sound file, findings with and without
// a tag, a cut file (a cause and its effects), an IFD inside a strip, strips
// sharing bytes and overlapping, a file that is no TIFF, one not found and a
// folder named without -r.
std::vector<std::string> writeBatch(const TempDir& dir) {
    using namespace defects;
    dir.write("a-sound.tif", soundFile());
    dir.write("b-layout.tif", html_samples::layoutTiff());
    dir.write("c-cut.tif", cutShort(squareGray(64), 1000));
    dir.write("d-order.tif", tagsOutOfOrder());
    dir.write("e-shared.tif", resolutionsShareOneValue());
    dir.write("f-overlap.tif", twoStripsPartlyOverlapping());
    dir.write("g-text.tif", std::string("not a TIFF file\n"));
    dir.write("h-odd.tif", descriptionAtOddOffset());
    dir.mkdir("i-folder");
    CheckImage flipped = soundGray(Order::II, false);
    flipped.strip = Bytes(2000, 0x11);
    flipped.strip[100] = 0xFF;
    flipped.strip[101] = 0xFF;
    setEntry(flipped, numbers(Order::II, 279, 4, {2000}));
    flipped.next = stripStart(flipped) + 100;
    dir.write("j-flipped.tif", build(flipped));
    // A Software text in Latin-1, which the policy below refuses: its note is
    // not UTF-8.
    CheckImage latin1 = soundGray(Order::II, false);
    setEntry(latin1, text(305, "caf\xe9 scan"));
    dir.write("l-latin1.tif", build(latin1));
    dir.write("p.toml", std::string("[fields]\nSoftware = { values = [\"scanner\"] }\n"));
    return {"a-sound.tif", "b-layout.tif", "c-cut.tif", "d-order.tif",   "e-shared.tif", "f-overlap.tif",
            "g-text.tif",  "h-odd.tif",    "gone.tif",  "i-folder",      "j-flipped.tif", "l-latin1.tif"};
}

RunResult runIn(const std::vector<std::string>& args, const std::string& cwd, const std::string& locale,
                const std::string& stdinPath = "/dev/null") {
    RunOptions options;
    options.cwd = cwd;
    options.program = PAGELENS_CHECK_BINARY;
    options.locale = locale;
    options.stdinPath = stdinPath;
    return runProcess(args, options);
}

// The JSON of a run, and the report rendered from it, from a file and from
// standard input, in English and in Japanese, are the report of --html in a
// run of that language: the JSON's own language (English) does not carry over.
TEST(HtmlFrom, RendersTheReportOfTheSameRunInTheRenderingRunsLanguage) {
    TempDir dir;
    std::vector<std::string> names = writeBatch(dir);
#ifndef _WIN32
    dir.write("k-\xff" "name.tif", defects::soundFile());  // a name that is not UTF-8: "fileBytes"
    names.push_back("k-\xff" "name.tif");
#endif
    std::vector<std::string> json = {"--json", "--map", "--hash=sha256,md5", "--profile=baseline", "--policy=p.toml"};
    json.insert(json.end(), names.begin(), names.end());
    const RunResult shard = runIn(json, dir.path, "C");
    EXPECT_EQ(shard.status, 2);  // gone.tif
    dir.write("batch.jsonl", shard.out);
    EXPECT_NE(shard.out.find("\"noteBytes\":\"22636166e9207363616e"), std::string::npos);
    for (const std::string locale : {"C", "ja_JP.UTF-8"}) {
        SCOPED_TRACE(locale);
        std::vector<std::string> direct = {"--html=direct.html"};
        direct.insert(direct.end(), json.begin(), json.end());
        const RunResult one = runIn(direct, dir.path, locale);
        EXPECT_EQ(one.status, 2);
        const std::string expected = readWhole(dir.full("direct.html"));
        EXPECT_EQ(countOf(expected, "<section class=\"file\""), names.size());

        const RunResult fromFile = runIn({"--html-from=batch.jsonl", "--html=from.html"}, dir.path, locale);
        EXPECT_EQ(fromFile.out, "");
        EXPECT_EQ(fromFile.err, "");
        EXPECT_EQ(fromFile.status, 0);
        EXPECT_TRUE(readWhole(dir.full("from.html")) == expected) << "from a file differs";

#ifndef _WIN32  // the runner gives a program standard input on POSIX systems only
        const RunResult fromInput =
            runIn({"--html-from", "-", "--html", "piped.html"}, dir.path, locale, dir.full("batch.jsonl"));
        EXPECT_EQ(fromInput.err, "");
        EXPECT_EQ(fromInput.status, 0);
        EXPECT_TRUE(readWhole(dir.full("piped.html")) == expected) << "from standard input differs";
#endif
    }
}

// The recipe of the README for several machines: GNU parallel hands the names
// to hosts of an --sshloginfile in runs of a few, keeping their output in
// order, and the shards' JSON, concatenated, is rendered once. Here the hosts
// are this machine: a stand-in for ssh drops the host and runs the command as
// the remote shell would. The merged JSON and report are the single run's.
TEST(HtmlFrom, ShardsFromSeveralHostsMergeIntoTheSingleRun) {
    POSIX_ONLY("GNU parallel and a shell");
    TempDir dir;
    const std::vector<std::string> names = writeBatch(dir);
    std::string list;
    for (const std::string& name : names) list += dir.full(name) + '\n';
    dir.write("names", list);
    dir.write("hosts", std::string("2/scan1\n2/scan2\n"));
    dir.write("ssh", std::string("#!/bin/sh\n"
                                 "# Stands in for ssh: the host is this machine.\n"
                                 "echo \"$1\" >> \"$(dirname \"$0\")/logins\"\n"
                                 "shift\n"
                                 "[ \"$1\" = -- ] && shift\n"
                                 "exec sh -c \"$*\"\n"));
    std::string output;
    ASSERT_TRUE(shellIn(dir.path, "chmod +x ssh", output)) << output;
    const std::string tool = PAGELENS_CHECK_BINARY;
    // Each run of 3 names a job; a job's status 1 or 2 (files with errors, a
    // file not found) is the verdict, not a failure of the recipe. parallel
    // hands the remote command to $SHELL, which a bare environment may lack.
    const std::string recipe = "SHELL=/bin/sh parallel --will-cite --ssh \"$PWD/ssh\" --sshloginfile hosts -n 3 --keep-order "
                               "'" + tool + "' --json --map --hash=sha256 -j 1 < names > shards.jsonl 2>parallel.err; "
                               "'" + tool + "' --html-from=shards.jsonl --html=merged.html";
    ASSERT_TRUE(shellIn(dir.path, recipe, output)) << output << readWhole(dir.full("parallel.err"));
    // Both hosts took jobs.
    const std::string logins = readWhole(dir.full("logins"));
    EXPECT_GT(countOf(logins, "scan1\n"), 0u) << logins;
    EXPECT_GT(countOf(logins, "scan2\n"), 0u) << logins;

    std::vector<std::string> single = {"--json", "--map", "--hash=sha256", "--html=single.html"};
    for (const std::string& name : names) single.push_back(dir.full(name));
    const RunResult one = runIn(single, dir.path, "C");
    EXPECT_EQ(one.status, 2);
    const std::string merged = readWhole(dir.full("shards.jsonl"));
    EXPECT_EQ(countOf(merged, "\n"), names.size()) << readWhole(dir.full("parallel.err"));
    EXPECT_TRUE(merged == one.out) << "the merged JSON differs from the single run's";
    EXPECT_TRUE(readWhole(dir.full("merged.html")) == readWhole(dir.full("single.html")))
        << "the merged report differs from the single run's";
}

// A line that is not what --json --map writes stops the rendering: its number
// and the field at fault on standard error, status 2, and no report, neither a
// new one nor over an old one, which keeps its bytes.
TEST(HtmlFrom, ALineItCannotRenderIsNamedAndNoReportIsLeft) {
    TempDir dir;
    dir.write("sound.tif", defects::soundFile());
    dir.write("cut.tif", defects::cutShort(defects::squareGray(64), 1000));
    const RunResult shard = runIn({"--json", "--map", "sound.tif", "cut.tif"}, dir.path, "C");
    ASSERT_EQ(shard.status, 1);
    const std::string sound = shard.out.substr(0, shard.out.find('\n') + 1);
    const std::string cut = shard.out.substr(sound.size());
    const auto replaced = [](std::string line, const std::string& from, const std::string& to) {
        const size_t at = line.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) line.replace(at, from.size(), to);
        return line;
    };
    const RunResult plain = runIn({"--json", "sound.tif"}, dir.path, "C");
    struct Case {
        std::string input;
        std::string err;
    };
    const std::string at2 = "pagelens-check: 'in.jsonl' line 2: ";
    const std::vector<Case> cases = {
        {sound + "not json\n", at2 + "not a JSON object\n"},
        {sound + "[1, 2]\n", at2 + "not a JSON object\n"},
        {sound + cut.substr(0, cut.size() / 2) + "\n", at2 + "not a JSON object\n"},
        {sound + plain.out, at2 + "no byte map: the JSON was written without --map\n"},
        // Nesting deep enough to overflow a recursive reader's stack.
        {sound + std::string(200000, '[') + std::string(200000, ']') + "\n", at2 + "not a JSON object\n"},
        {sound + replaced(cut, "\"offset\":174,\"ifd\":\"IFD0\"", "\"offset\":99999999999999999999999,\"ifd\":\"IFD0\""),
         at2 + "the field 'findings[1].offset' is missing or of the wrong type\n"},
        // Blank lines hold no file, and are counted.
        {sound + "\n" + replaced(cut, "\"verdict\":\"errors\"", "\"verdict\":\"fine\""),
         "pagelens-check: 'in.jsonl' line 3: the field 'verdict' holds a value this pagelens-check does not know\n"},
        {sound + replaced(cut, "\"verdict\":\"errors\"", "\"verdict\":\"ok\""),
         at2 + "the field 'verdict' holds a value this pagelens-check does not know\n"},
        {sound + replaced(cut, "\"size\":", "\"length\":"), at2 + "the field 'size' is missing or of the wrong type\n"},
        {sound + replaced(cut, "\"file\":\"cut.tif\"", "\"file\":7"),
         at2 + "the field 'file' is missing or of the wrong type\n"},
        {sound + replaced(cut, "\"id\":\"strip-outside\"", "\"id\":\"strip-elsewhere\""),
         at2 + "the field 'findings[1].id' holds a value this pagelens-check does not know\n"},
        {sound + replaced(cut, "\"detail\":[0,", "\"detail\":[-1,"),
         at2 + "the field 'findings[1].detail[0]' is missing or of the wrong type\n"},
        {sound + replaced(cut, "\"cause\":0", "\"cause\":40"),
         at2 + "the field 'findings[1].cause' holds a value this pagelens-check does not know\n"},
        {sound + replaced(cut, "\"kind\":\"ifd\"", "\"kind\":\"table\""),
         at2 + "the field 'map[1].owners[0].kind' holds a value this pagelens-check does not know\n"},
        {sound + replaced(cut, "\"kind\":\"value\",\"ifd\":\"IFD0\"", "\"kind\":\"value\""),
         at2 + "the field 'map[2].owners[0].ifd' is missing or of the wrong type\n"},
        {sound + replaced(cut, "\"map\":[", "\"map\":null,\"x\":["), at2 + "the field 'map' is missing or of the wrong type\n"},
        {sound + replaced(cut, "\"map\":[", "\"map\":[7,"), at2 + "the field 'map[0]' is missing or of the wrong type\n"},
        {sound + replaced(cut, "\"width\":64", "\"width\":\"64\""),
         at2 + "the field 'image.width' is missing or of the wrong type\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.substr(0, 300));
        dir.write("in.jsonl", c.input);
        std::filesystem::remove(dir.full("new.html"));
        dir.write("old.html", std::string("old report\n"));
        for (const std::string report : {"new.html", "old.html"}) {
            const RunResult run = runIn({"--html-from=in.jsonl", "--html=" + report}, dir.path, "C");
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, c.err);
            EXPECT_EQ(run.status, 2);
        }
        EXPECT_FALSE(std::filesystem::exists(dir.full("new.html")));
        EXPECT_EQ(readWhole(dir.full("old.html")), "old report\n");
    }
    // Both lines whole: a report of both files.
    dir.write("in.jsonl", sound + cut);
    const RunResult run = runIn({"--html-from=in.jsonl", "--html=new.html"}, dir.path, "C");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(countOf(readWhole(dir.full("new.html")), "<section class=\"file\""), 2u);
}

// What the command line may not ask of --html-from, said before anything is
// read or written; the Japanese words too.
TEST(HtmlFrom, CommandLinesItRefuses) {
    TempDir dir;
    dir.write("in.jsonl", std::string());
    const std::string usage(check_texts::kUsage.english);
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--html-from=in.jsonl"}, "pagelens-check: --html-from needs --html=FILE, the report to write\n" + usage},
        {{"--html-from=in.jsonl", "--html=r.html", "a.tif"},
         "pagelens-check: --html-from renders a report from JSON Lines and checks no files: 'a.tif' was given too\n" +
             usage},
        {{"--html-from=", "--html=r.html"}, "pagelens-check: option '--html-from' requires an argument\n" + usage},
        {{"--html-from=in.jsonl", "--html-from=in.jsonl", "--html=r.html"},
         "pagelens-check: option '--html-from' may be given only once\n" + usage},
        {{"--html-from=in.jsonl", "--html=in.jsonl"},
         "pagelens-check: the HTML report 'in.jsonl' would overwrite the input 'in.jsonl'\n"},
        {{"--html-from=missing.jsonl", "--html=r.html"}, "pagelens-check: cannot read the JSON Lines 'missing.jsonl'\n"},
        {{"--html-from=in.jsonl", "--html=no/such/dir/r.html"},
         "pagelens-check: cannot write the HTML report 'no/such/dir/r.html'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const RunResult run = runIn(c.args, dir.path, "C");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, 2);
        EXPECT_FALSE(std::filesystem::exists(dir.full("r.html")));
        EXPECT_EQ(readWhole(dir.full("in.jsonl")), "");
    }
    // An empty input is a report of no files.
    const RunResult empty = runIn({"--html-from=in.jsonl", "--html=r.html"}, dir.path, "C");
    EXPECT_EQ(empty.status, 0);
    EXPECT_NE(readWhole(dir.full("r.html")).find("</html>\n"), std::string::npos);
#ifndef _WIN32  // the locale chooses the language on POSIX systems only
    const RunResult japanese = runIn({"--html-from=in.jsonl", "--html=in.jsonl"}, dir.path, "ja_JP.UTF-8");
    EXPECT_EQ(japanese.err, "pagelens-check: HTML レポート 'in.jsonl' は入力 'in.jsonl' を上書きします\n");
    dir.write("bad.jsonl", std::string("{}\n"));
    const RunResult badJapanese = runIn({"--html-from=bad.jsonl", "--html=r.html"}, dir.path, "ja_JP.UTF-8");
    EXPECT_EQ(badJapanese.err,
              "pagelens-check: 'bad.jsonl' の 1 行目: バイトマップがありません: JSON が --map なしで書かれています\n");
#endif
}

// The findings a cut causes name it in the JSON; the HTML lists the cause first.
TEST(RootCauses, TheFindingsOfACutNameItAndTheReportListsItFirst) {
    TempDir dir;
    dir.write("cut.tif", defects::cutShort(defects::squareGray(64), 1000));
    const RunResult run = runIn({"--json", "--html=cut.html", "cut.tif"}, dir.path, "C");
    EXPECT_EQ(run.status, 1);
    const std::string findings = run.out.substr(run.out.find("\"findings\":"), run.out.find(",\"ifds\":") -
                                                                                   run.out.find("\"findings\":"));
    EXPECT_EQ(findings,
              "\"findings\":[{\"id\":\"file-truncated\",\"severity\":\"error\",\"offset\":3270,\"ifd\":null,"
              "\"tag\":null,\"message\":\"the file is truncated: it is 3270 bytes long, its structures need 4270\"},"
              "{\"id\":\"strip-outside\",\"severity\":\"error\",\"offset\":174,\"ifd\":\"IFD0\",\"tag\":273,"
              "\"message\":\"strip or tile 0 (4096 bytes) does not fit in the file\",\"cause\":0},"
              "{\"id\":\"bytes-unused\",\"severity\":\"info\",\"offset\":174,\"ifd\":null,\"tag\":null,"
              "\"message\":\"3096 bytes that nothing refers to\"}]");
    const std::string page = readWhole(dir.full("cut.html"));
    EXPECT_LT(page.find("<td>file-truncated</td>"), page.find("<td>strip-outside</td>"));
}

}  // namespace

// The command line: which argument is a switch, what each switch selects, and
// which command lines are accepted. The rejected ones are one table, checked in
// parseArguments and end to end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/expected_text.h"
#include "support/run_tool.h"

namespace {

using Args = std::vector<std::string>;  // after the program's name

// Command lines that give the usage text: no input, a switch that is not one of
// the four, or more than one input. The files a.tif, b.tif and -S exist where
// they run, so that no rejection comes from a missing file.
const std::vector<Args>& rejectedCommandLines() {
    static const std::vector<Args> table = {
        {},
        {"/S"},
        {"/S", "/D"},
        {"/"},
        {"/", "a.tif"},
        {"/X", "a.tif"},
        {"/1", "a.tif"},
        {"a.tif", "/x"},
        {std::string("/\x82\xA0"), "a.tif"},
        {std::string("/\xE9"), "a.tif"},
        {"/S", "a.tif", "/Q"},
        {"a.tif", "b.tif"},
        {"*.tif", "a.tif"},
        {"-S", "a.tif"},
        {"a.tif", ""},
        {"/tmp/a.tif", "b.tif"},
        {"/tmp"},  // one component after the slash: a switch, "/T"
        {"/S", std::string(2000, 'x'), "b.tif"},
    };
    return table;
}

TEST(OptionMode, OnlyTheSecondByteCountsUpperCased) {
    struct Case {
        std::string argument;
        int expected;
    };
    const std::vector<Case> cases = {
        {"/S", 1}, {"/s", 1}, {"/short", 1}, {"/Sxyz", 1}, {"/Sx", 1},
        {"/N", 2}, {"/n", 2}, {"/D", 3}, {"/d", 3}, {"/F", 4}, {"/f", 4}, {"/full", 4},
        // Not a valid switch.
        {"/", -1}, {"/X", -1}, {"/x", -1}, {"/1", -1}, {"//", -1}, {"/ S", -1},
        {std::string("/\x82\xA0"), -1}, {std::string("/\xE9"), -1},
        // The letter must be the second byte; a first byte other than "/" is no switch.
        {"", -1}, {"S", -1}, {"-S", -1}, {"\\S", -1}, {"S/", -1},
        // Neighbours of the letters, so no range test slips through.
        {"/R", -1}, {"/T", -1}, {"/M", -1}, {"/O", -1}, {"/C", -1}, {"/E", -1}, {"/G", -1},
        {"/r", -1}, {"/t", -1}, {"/{", -1}, {"/@", -1}, {"/`", -1}, {std::string("/\xD3"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("argument \"" + c.argument + "\"");
        OutputMode mode = OutputMode::Default;
        StepResult status = optionMode(c.argument, &mode);
        EXPECT_EQ(status == StepResult::Ok ? static_cast<int>(mode) : -1, c.expected);
    }
}

TEST(IsSwitch, SlashFirstAndNoOtherSlash) {
    struct Case {
        std::string argument;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"/", true},     {"/S", true},      {"/X", true},        {"/short", true},
        {"/Sxyz", true}, {"/1", true},      {"/tmp", true},      {"/S\\x", true},
        {"//", false},   {"/S/", false},    {"/tmp/a.tif", false}, {"/a/b/*.tif", false},
        {"", false},     {"S", false},      {"-S", false},       {"a/b", false},
        {"\\S", false},  {"a.tif", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("argument \"" + c.argument + "\"");
        EXPECT_EQ(isSwitch(c.argument), c.expected);
    }
}

TEST(ParseArguments, AcceptedCommandLines) {
    struct Case {
        std::vector<std::string> args;  // after the program's name
        OutputMode mode;
        int inputIndex;
    };
    const std::string longInput(3000, 'x');
    const std::string longSwitch = "/D" + std::string(3000, 'z');
    const std::vector<Case> cases = {
        {{"a.tif"}, OutputMode::Default, 1},
        {{"/S", "a.tif"}, OutputMode::Short, 2},
        {{"/n", "a.tif"}, OutputMode::Normal, 2},
        {{"/D", "a.tif"}, OutputMode::Detail, 2},
        {{"/f", "a.tif"}, OutputMode::Full, 2},
        {{"/short", "a.tif"}, OutputMode::Short, 2},
        // The last switch wins, wherever the input stands.
        {{"/S", "/D", "a.tif"}, OutputMode::Detail, 3},
        {{"a.tif", "/D"}, OutputMode::Detail, 1},
        {{"/F", "a.tif", "/N"}, OutputMode::Normal, 2},
        {{"/D", "a.tif", "/S"}, OutputMode::Short, 2},
        // Anything that is no switch is the input: "-S", an empty argument, an absolute path.
        {{"-S"}, OutputMode::Default, 1},
        {{""}, OutputMode::Default, 1},
        {{"/tmp/a.tif"}, OutputMode::Default, 1},
        {{"/S", "/tmp/scans/*.tif"}, OutputMode::Short, 2},
        {{"//"}, OutputMode::Default, 1},
        // Arguments of any length are taken whole.
        {{longInput}, OutputMode::Default, 1},
        {{longSwitch, "a.tif"}, OutputMode::Detail, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describeArgs(c.args));
        std::vector<const char*> argv = {"pagelens"};
        for (const std::string& arg : c.args) argv.push_back(arg.c_str());
        OutputMode mode = OutputMode::Default;
        int inputIndex = -7;
        StepResult status = parseArguments(static_cast<int>(argv.size()), argv.data(), &mode, &inputIndex);
        EXPECT_EQ(status, StepResult::Ok);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(inputIndex, c.inputIndex);
    }
}

TEST(ParseArguments, RejectedCommandLines) {
    for (const Args& args : rejectedCommandLines()) {
        SCOPED_TRACE(describeArgs(args));
        std::vector<const char*> argv = {"pagelens"};
        for (const std::string& arg : args) argv.push_back(arg.c_str());
        OutputMode mode = OutputMode::Default;
        int inputIndex = -7;
        EXPECT_EQ(parseArguments(static_cast<int>(argv.size()), argv.data(), &mode, &inputIndex), StepResult::Failed);
    }
}

// The same command lines end to end: the usage text on standard error, nothing
// on standard output, status 253.
TEST(CommandLine, RejectedCommandLinesGiveTheUsageTextAnd253) {
    TempDir dir;
    const Bytes file = buildTiff(Order::II, {Ifd{}});
    for (const char* name : {"a.tif", "b.tif", "-S"}) dir.write(name, file);
    for (const Args& args : rejectedCommandLines()) {
        SCOPED_TRACE(describeArgs(args));
        RunResult result = runTool(args, dir.path);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, usageText());
        EXPECT_EQ(result.status, 253);
    }
}

TEST(ParseArguments, NoArgumentVectorAtAll) {
    const char* argv[] = {nullptr};
    OutputMode mode = OutputMode::Default;
    int inputIndex = 0;
    EXPECT_EQ(parseArguments(0, argv, &mode, &inputIndex), StepResult::Failed);
}

TEST(DumpLimitFor, EachMode) {
    struct Case {
        OutputMode mode;
        uint32_t limit;
    };
    const std::vector<Case> cases = {
        {OutputMode::Default, 1}, {OutputMode::Short, 16}, {OutputMode::Normal, 1},
        {OutputMode::Detail, 16}, {OutputMode::Full, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)));
        EXPECT_EQ(dumpLimitFor(c.mode), c.limit);
    }
}

}  // namespace

/*
 * Writes each case's files into a temporary directory, runs the tool there and compares its
 * output, error text and exit status with what the case expects.
 */
#include "support/report_cases.h"

#include <gtest/gtest.h>

#include "support/expected_text.h"
#include "support/run_tool.h"

void runReportCases(const std::vector<ReportCase>& cases) {
    const std::string name = "case.tif";
    TempDir dir;
    const std::string path = dir.full(name);
    for (const ReportCase& c : cases) {
        dir.write(name, c.file);
        // The first byte decides the order; at() throws if the file is empty.
        Order order = c.file.at(0) == 'I' ? Order::II : Order::MM;
        for (const std::string& mode : c.modes) {
            SCOPED_TRACE(c.name + " [" + mode + "]");
            // The detailed modes repeat the path, the size and the first IFD offset, which is read
            // from byte 4 of the case's own file.
            std::string head = mode == "/S" ? shortHeading() : reportHead(path, c.file.size(), order, read32(c.file, 4));
            RunResult result = mode.empty() ? runTool({name}, dir.path) : runTool({mode, name}, dir.path);
            EXPECT_EQ(result.out, head + cp932(c.body));
            EXPECT_EQ(result.err, c.formatError ? formatError(name) : "");
            EXPECT_EQ(result.status, c.formatError ? 255 : 0);
        }
    }
}

void runShortCases(const std::vector<ShortCase>& cases) {
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory for each case, since *.tif would also match files left by the one
        // before.
        TempDir dir;
        for (const auto& [name, bytes] : c.files) dir.write(name, bytes);
        RunResult result = runTool({"/S", "*.tif"}, dir.path);
        EXPECT_EQ(result.out, (c.heading ? shortHeading() : "") + cp932(c.rows));
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.status, c.status);
    }
}

// Writes an HTML report of hand-made files, for the tests of the report in a
// parser and a browser:
//   html_report_sample OUT.html SAMPLE...
// with SAMPLE a name that html_samples::writeSample knows; a name may come
// again. Exit status 0, or 1 when the report could not be written, 2 for a
// wrong command line.
#include <cstdio>

#include "check/html_report.h"
#include "html/samples.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: html_report_sample OUT.html SAMPLE...\n", stderr);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    HtmlReport report;
    beginHtmlReport(report, out);
    for (int i = 2; i < argc; ++i) {
        if (!html_samples::writeSample(report, argv[i])) {
            std::fprintf(stderr, "unknown sample: %s\n", argv[i]);
            return 2;
        }
    }
    const bool written = endHtmlReport(report);
    return std::fclose(out) == 0 && written ? 0 : 1;
}

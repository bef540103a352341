/*
 * Pulls the finding IDs out of a text report and runs shell commands for tests that check their
 * output.
 */
#include "support/run_check.h"

#include <cstdio>
#include <sstream>

std::vector<std::string> findingIds(const std::string& report, bool withUnused) {
    std::vector<std::string> ids;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        size_t colon = line.find(": ");
        // The first ": " ends the name, so "a: error x" leaves "error x" to split.
        if (colon == std::string::npos || line.compare(colon + 2, 8, "verdict=") == 0) continue;
        std::istringstream fields(line.substr(colon + 2));
        std::string severity, id;
        fields >> severity >> id;
        // The totals line that ends the output is no finding.
        if (severity != "error" && severity != "warning" && severity != "info") continue;
        if (id == "bytes-unused" && !withUnused) continue;
        ids.push_back(id);
    }
    return ids;
}

bool shellIn(const std::string& dir, const std::string& command, std::string& output) {
    // The newline before the brace lets a here-document's end marker stand alone on its line; the
    // braces put 2>&1 on the whole group.
    FILE* pipe = popen(("cd '" + dir + "' && { " + command + "\n} 2>&1").c_str(), "r");
    if (pipe == nullptr) return false;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    return pclose(pipe) == 0;
}

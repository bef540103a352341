// Tables of end-to-end cases: each file is run through the real binary and its
// standard output, standard error and exit status are checked byte for byte.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/tiff_builder.h"

// One file (a sound header, whatever follows) in one or more modes.
struct ReportCase {
    std::string name;
    Bytes file;
    std::vector<std::string> modes;  // "" runs without a switch
    // Readable (UTF-8): after the header block, or in /S after the heading.
    std::string body;
    bool formatError = false;  // then stderr holds the format error and the status is 255
};

// Runs every case on case.tif in one directory.
void runReportCases(const std::vector<ReportCase>& cases);

// /S over all the *.tif files of a directory.
struct ShortCase {
    std::string name;
    std::vector<std::pair<std::string, Bytes>> files;
    std::string rows;  // readable (UTF-8), after the heading
    std::string err;   // as written
    int status = 0;
    bool heading = true;
};

void runShortCases(const std::vector<ShortCase>& cases);

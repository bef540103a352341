// The walk of a folder for pagelens-check -r: the files under it, folder by
// folder, each folder's names in ascending byte order and each subfolder
// walked at its place among them, so that two runs on the same tree check the
// same files in the same order.
//
// A link is followed only with followLinks (-L); then each folder is walked
// once, however many links lead to it, so that a loop of links ends. A folder
// reached again otherwise (a bind mount of its own parent) is not walked again
// either. The walk keeps the names of the folders on its way down and the set
// of folders seen: its memory grows with the tree's depth and its number of
// folders, not with its files.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "check/file_result.h"

struct WalkChoices {
    bool followLinks = false;  // -L
    bool allFiles = false;     // --all-files: every regular file, not only TIFF names
};

// Told each name the walk meets: Readability::Read for a file to check, else
// why a name could not be walked (a folder that vanished or may not be read,
// a name longer than the system takes). stop is asked before each name.
using WalkVisit = std::function<void(const std::string& name, Readability why)>;

void walkFolder(const std::string& root, const WalkChoices& choices, const WalkVisit& visit,
                const std::function<bool()>& stop);

// Whether a name ends in an extension of TIFF files: .tif, .tiff, .btf,
// .tf8 and the others of kTiffExtensions, any case.
bool hasTiffExtension(std::string_view name);

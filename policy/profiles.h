// The profiles shipped with pagelens-check: policy files in share/pagelens/profiles/,
// found from the program's own folder, so that an installed program
// (bin/../share/...), an unpacked Windows zip and the build tree (which holds
// a copy of the source tree's profiles/) each find their own.
#pragma once

#include <string>
#include <string_view>

// The profiles' names, as the manual and the usage text list them.
inline constexpr std::string_view kProfileNames[] = {"baseline", "cog", "geotiff"};

// The path of profile name's file; false, with the problem, when name is no
// profile or its file is not where it was installed.
bool findProfile(std::string_view name, std::string& path, std::string& problem);

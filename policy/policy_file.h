// Reads policy files (TOML) into a Policy. A file with a mistake (not TOML, an
// unknown key or tag, a value of the wrong type) is refused whole, with its
// name, the line and the reason, before any TIFF file is read.
#pragma once

#include <string>
#include <string_view>

#include "policy/policy.h"

// Adds the rules and overrides of text, a policy file shown as name in rules
// and problems; false with problem ("archive.toml:7: ...") on a mistake.
bool readPolicyText(std::string_view text, const std::string& name, Policy& policy, std::string& problem);

// The same for the file at path.
bool readPolicyFile(const std::string& path, Policy& policy, std::string& problem);

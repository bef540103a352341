/*
 * Turns a profile name into the path of its policy file. The name must equal an entry of the fixed
 * list, so no other text becomes part of a path. Two places are then tried in order, and the first
 * file that opens wins.
 */
#include "policy/profiles.h"

#include <fstream>
#include <sstream>

#include "platform/program_path.h"

bool findProfile(std::string_view name, std::string& path, std::string& problem) {
    bool known = false;
    for (std::string_view profile : kProfileNames) known = known || profile == name;
    if (!known) {
        std::ostringstream text;
        text << '\'' << name << "' is no profile (";
        for (std::string_view profile : kProfileNames) {
            text << profile << (profile == kProfileNames[std::size(kProfileNames) - 1] ? ")" : ", ");
        }
        problem = text.str();
        return false;
    }
    const std::string folder = platform::programFolder();
    std::string file = "share/pagelens/profiles/";
    file.append(name).append(".toml");
    // Nothing is put between folder and file, so the folder must end in a separator: /opt/bin/
    // gives /opt/bin/../share/pagelens/profiles/cog.toml first.
    std::string installed = folder, beside = folder;
    installed.append("../").append(file);
    beside.append(file);
    for (const std::string& candidate : {installed, beside}) {
        if (std::ifstream(candidate, std::ios::binary)) {
            path = candidate;
            return true;
        }
    }
    problem = "the profile '";
    problem.append(name).append("' is not installed beside the program (").append(installed);
    problem += ')';
    return false;
}

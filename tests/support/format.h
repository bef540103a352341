// printf into a string, for expected report lines built from their formats.
#pragma once

#include <string>

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

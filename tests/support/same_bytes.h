// Compares long outputs byte for byte. A failure names the sizes and the first
// differing offset with a few bytes of each side around it, instead of printing
// megabytes of report.
#pragma once

#include <gtest/gtest.h>

#include <string>

// EXPECT_TRUE(sameBytes(actual, expected)).
testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected);

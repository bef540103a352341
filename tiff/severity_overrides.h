// What a run makes of each finding ID, as linters' --ignore, --warn and --error
// do: a finding keeps the severity its ID (or its check) gives it, takes another
// one, or is left out of everything, counts included.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "tiff/findings.h"

enum class SeverityChoice : uint8_t { Default, Ignore, Info, Warning, Error };

struct SeverityOverrides {
    std::array<SeverityChoice, kFindingIdCount> byId{};  // all Default
};

// The severity a finding of this ID takes, given the one its check chose;
// nullopt when it is ignored.
inline std::optional<Severity> overriddenSeverity(const SeverityOverrides& overrides, FindingId id,
                                                  Severity chosen) {
    switch (overrides.byId[static_cast<size_t>(id)]) {
        case SeverityChoice::Default: return chosen;
        case SeverityChoice::Ignore: return std::nullopt;
        case SeverityChoice::Info: return Severity::Info;
        case SeverityChoice::Warning: return Severity::Warning;
        case SeverityChoice::Error: return Severity::Error;
    }
    return chosen;
}

// "ignore", "info", "warning", "error"; "" for Default.
inline std::string_view severityChoiceName(SeverityChoice choice) {
    constexpr std::string_view kNames[] = {"", "ignore", "info", "warning", "error"};
    return kNames[static_cast<size_t>(choice)];
}

// The ID of a finding's name ("tag-missing"), if there is one.
inline std::optional<FindingId> findingIdNamed(std::string_view name) {
    for (const FindingRow& row : kFindingRows) {
        if (row.name == name) return row.id;
    }
    return std::nullopt;
}

/*
 * Turns TOML text into the rules, checks and severities of a Policy. readPolicyFile loads a file
 * and passes it to readPolicyText, which parses it and lets readTable hand each top-level table to
 * its own reader. The readers share one Reading, append straight to the policy, and stop at the
 * first problem, which they describe with name and line before returning false. Several texts can
 * be read into the same policy, one after another, and add up.
 */
#include "policy/policy_file.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

// Header-only, without exceptions (errors come back as values) and without
// the Windows wide-string helpers, so that it builds alike everywhere.
#define TOML_HEADER_ONLY 1
// With exceptions off, toml::parse returns a result that must be tested before its table is taken,
// as readPolicyText does. These macros have to stand before the include to take effect.
#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_WINDOWS_COMPAT 0
#include <toml++/toml.h>

#include "tiff/tag_rules.h"

namespace {

// What a reading needs at hand: the file's name for rules and problems, and
// the policy being filled.
struct Reading {
    // The three references belong to the caller of readPolicyText, so a Reading must not outlive
    // that call.
    const std::string& name;
    Policy& policy;
    std::string& problem;
    // Set by readTable before any rule is made; makeRule copies it into each rule. It starts as
    // false for every text, so one file's scope does not reach the next.
    bool mainImagesOnly = false;
};

// Returns false so that a reader can report and give up in one statement. It replaces an earlier
// message and takes nothing back from the policy.
bool fail(Reading& reading, const toml::source_region& where, const std::string& reason) {
    reading.problem = reading.name + ":" + std::to_string(where.begin.line) + ": " + reason;
    return false;
}

// A value as the rule's text shows it, in TOML's own form.
void appendShown(std::string& out, const toml::node& node) {
    if (const toml::array* array = node.as_array()) {
        out += '[';
        // Calls itself for each element, so a range inside a list is shown as [1, [3, 4]].
        for (size_t i = 0; i < array->size(); ++i) {
            if (i > 0) out += ", ";
            appendShown(out, *array->get(i));
        }
        out += ']';
    } else if (node.is_string()) {
        out += '"';
        out += node.value<std::string>().value_or("");
        out += '"';
    } else if (node.is_boolean()) {
        out += *node.value<bool>() ? "true" : "false";
    } else if (node.is_integer()) {
        out += std::to_string(*node.value<int64_t>());
    } else if (node.is_floating_point()) {
        // to_chars writes the shortest digits that read back as the same number, at most 24
        // characters for a double, so 32 are enough. 2.0 is shown as 2.
        char digits[32];
        out.append(digits, std::to_chars(digits, std::end(digits), *node.value<double>()).ptr);
    } else {
        // What remains are dates, times and tables.
        out += "...";
    }
}

// Fills in what rules have in common. The tag and the fields that belong to one kind are left to
// the caller, who must set them before the rule is pushed.
PolicyRule makeRule(Reading& reading, RuleKind kind, const std::string& key, const toml::node& node) {
    PolicyRule rule;
    rule.kind = kind;
    rule.mainImagesOnly = reading.mainImagesOnly;
    rule.text = reading.name + ":" + std::to_string(node.source().begin.line) + ": " + key + " = ";
    appendShown(rule.text, node);
    return rule;
}

bool readBool(Reading& reading, const std::string& key, const toml::node& node, bool& out) {
    // The type is tested first, so that 1 or "true" is refused and not converted.
    if (!node.is_boolean()) return fail(reading, node.source(), "'" + key + "' takes true or false");
    out = *node.value<bool>();
    return true;
}

bool readNumber(Reading& reading, const std::string& key, const toml::node& node, double& out) {
    if (node.is_integer()) {
        // Integers up to 2^53 are exact as a double, far beyond any 32-bit field value.
        out = static_cast<double>(*node.value<int64_t>());
        return true;
    }
    if (node.is_floating_point()) {
        out = *node.value<double>();
        return true;
    }
    return fail(reading, node.source(), "'" + key + "' takes a number");
}

// values = [1, 5, [32771, 32773], "text"]: numbers, ranges as [min, max], texts.
bool readAllowed(Reading& reading, const std::string& key, const toml::node& node, PolicyRule& rule) {
    const toml::array* array = node.as_array();
    // An empty list is refused, as it would allow no value at all.
    if (array == nullptr || array->empty()) {
        return fail(reading, node.source(), "'" + key + "' takes a list of numbers, [min, max] ranges or texts");
    }
    for (const toml::node& item : *array) {
        double single;
        if (item.is_string()) {
            rule.texts.push_back(*item.value<std::string>());
        } else if (const toml::array* pair = item.as_array()) {
            NumberRange range;
            // The size is tested first, so both elements exist when they are read. If readNumber
            // fails, its message is replaced by the one for the range, which shows the form
            // expected.
            if (pair->size() != 2 || !readNumber(reading, key, *pair->get(0), range.min) ||
                !readNumber(reading, key, *pair->get(1), range.max) || range.min > range.max) {
                return fail(reading, item.source(), "a range of '" + key + "' is [min, max], min not above max");
            }
            rule.ranges.push_back(range);
        } else if (readNumber(reading, key, item, single)) {
            // A single number becomes a range of itself. So [1, 5] allows 1 and 5, whereas [[1,
            // 5]] allows what lies between them as well.
            rule.ranges.push_back({single, single});
        } else {
            // readNumber has already described the problem.
            return false;
        }
    }
    return true;
}

// A tag by its name in the tag table, or by its number.
bool readTag(Reading& reading, const toml::key& key, uint16_t& tag) {
    std::string_view text = key.str();
    // Names are tried before numbers, so a table name made of digits would win.
    if (const TagRule* known = findTagRuleNamed(TagSpace::Image, text)) {
        tag = known->tag;
        return true;
    }
    unsigned number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole key must be used up: "259" is taken, while "259x", "-1" and "65536" are refused. A
    // number too large for unsigned comes back as an error and is refused too.
    if (error == std::errc{} && end == text.data() + text.size() && !text.empty() && number <= 65535) {
        tag = static_cast<uint16_t>(number);
        return true;
    }
    return fail(reading, key.source(), "'" + std::string(text) + "' is no tag name or number from 0 to 65535");
}

bool readTypes(Reading& reading, const std::string& key, const toml::node& node, PolicyRule& rule) {
    const toml::array* array = node.as_array();
    if (array == nullptr || array->empty()) return fail(reading, node.source(), "'" + key + "' takes a list of type names");
    for (const toml::node& item : *array) {
        // An item that is not a string becomes "", and the loop below lets an empty name match no
        // code.
        std::string name = item.value<std::string>().value_or("");
        // Codes 1 to 31 are tried, as each needs a bit of the 32-bit mask; reaching 32 means that
        // none has this name.
        uint16_t code = 1;
        while (code < 32 && (name.empty() || fieldType(code, true).name != name)) ++code;
        if (code == 32) return fail(reading, item.source(), "'" + name + "' is no field type (SHORT, LONG, RATIONAL, ...)");
        // SHORT is code 3 and LONG is code 4, so a list of both gives 8 + 16 = 24. A name given
        // twice changes nothing.
        rule.types |= uint32_t{1} << code;
    }
    return true;
}

bool readField(Reading& reading, const toml::key& tagKey, const toml::node& node) {
    uint16_t tag = 0;
    if (!readTag(reading, tagKey, tag)) return false;
    const toml::table* table = node.as_table();
    if (table == nullptr) {
        return fail(reading, node.source(), "field '" + std::string(tagKey.str()) + "' takes a table of rules");
    }
    // Each key makes a rule of its own, so a field with min and max gets two rules and a value has
    // to satisfy both.
    for (auto&& [key, value] : *table) {
        const std::string name = "fields." + std::string(tagKey.str()) + "." + std::string(key.str());
        const std::string_view what = key.str();
        bool flag = false;
        PolicyRule rule;
        if (what == "required" || what == "forbidden") {
            if (!readBool(reading, name, value, flag)) return false;
            // false makes no rule: required = false does not forbid the field, nor does forbidden
            // = false require it.
            if (!flag) continue;
            rule = makeRule(reading, what == "required" ? RuleKind::Required : RuleKind::Forbidden, name, value);
        } else if (what == "values") {
            rule = makeRule(reading, RuleKind::Values, name, value);
            if (!readAllowed(reading, name, value, rule)) return false;
        } else if (what == "min" || what == "max") {
            double bound;
            if (!readNumber(reading, name, value, bound)) return false;
            rule = makeRule(reading, RuleKind::Values, name, value);
            double infinity = std::numeric_limits<double>::infinity();
            // The open side is infinite: min = 300 allows 300 and above, max = 600 allows 600 and
            // below.
            rule.ranges.push_back(what == "min" ? NumberRange{bound, infinity} : NumberRange{-infinity, bound});
        } else if (what == "types") {
            rule = makeRule(reading, RuleKind::Types, name, value);
            if (!readTypes(reading, name, value, rule)) return false;
        } else {
            return fail(reading, key.source(), "unknown key '" + std::string(what) + "' in field '" +
                                                   std::string(tagKey.str()) + "'");
        }
        // Set here for all the branches, since makeRule does not know the tag.
        rule.tag = tag;
        reading.policy.rules.push_back(std::move(rule));
    }
    return true;
}

// compression = [1, 5] and the like: the values of one field, with the value a
// reader assumes when the field is absent.
struct ImageKey {
    std::string_view key;
    uint16_t tag;
    bool hasDefault;
    double absentValue;
};
// The defaults are those of the TIFF standard: no compression, 1 bit per sample, 1 sample per
// pixel. With compression = [1, 5] an absent field thus stands for 1, which is allowed.
// Photometric has no default, so its 0 is only a filler.
constexpr ImageKey kImageKeys[] = {
    {"compression", tags::kCompression, true, 1},
    {"photometric", tags::kPhotometric, false, 0},
    {"bits-per-sample", tags::kBitsPerSample, true, 1},
    {"samples-per-pixel", tags::kSamplesPerPixel, true, 1},
};
constexpr uint16_t kIccProfile = 34675;

bool readImage(Reading& reading, const toml::table& table) {
    for (auto&& [key, value] : table) {
        const std::string name = "image." + std::string(key.str());
        const std::string_view what = key.str();
        PolicyRule rule;
        bool known = false;
        // The keys in the table differ, so at most one entry matches and the rule is built once.
        for (const ImageKey& image : kImageKeys) {
            if (what != image.key) continue;
            rule = makeRule(reading, RuleKind::Values, name, value);
            if (!readAllowed(reading, name, value, rule)) return false;
            rule.tag = image.tag;
            rule.hasDefault = image.hasDefault;
            rule.absentValue = image.absentValue;
            known = true;
        }
        // Nothing is left to do here: the rule is complete and is pushed below with the others.
        if (known) {
        } else if (what == "layout") {
            // A value that is not a string becomes "" and is refused like any other wrong word.
            std::string layout = value.value<std::string>().value_or("");
            if (layout != "strips" && layout != "tiles") {
                return fail(reading, value.source(), "'" + name + "' takes \"strips\" or \"tiles\"");
            }
            rule = makeRule(reading, RuleKind::Layout, name, value);
            rule.tiles = layout == "tiles";
        } else if (what == "icc-profile") {
            bool required = false;
            if (!readBool(reading, name, value, required)) return false;
            // false asks for nothing; it does not forbid a profile.
            if (!required) continue;
            rule = makeRule(reading, RuleKind::Required, name, value);
            rule.tag = kIccProfile;
        } else {
            return fail(reading, key.source(), "unknown key '" + std::string(what) + "' in [image]");
        }
        reading.policy.rules.push_back(std::move(rule));
    }
    return true;
}

bool readFile(Reading& reading, const toml::table& table) {
    for (auto&& [key, value] : table) {
        const std::string name = "file." + std::string(key.str());
        const std::string_view what = key.str();
        PolicyRule rule;
        if (what == "bigtiff" || what == "multi-page") {
            bool allowed = true;
            if (!readBool(reading, name, value, allowed)) return false;
            // These two keys grant something, so it is false that makes a rule. For decoded below
            // it is the other way round, and true makes one.
            if (allowed) continue;
            rule = makeRule(reading, what == "bigtiff" ? RuleKind::BigTiff : RuleKind::MultiPage, name, value);
        } else if (what == "decoded") {
            bool required = false;
            if (!readBool(reading, name, value, required)) return false;
            if (!required) continue;
            rule = makeRule(reading, RuleKind::Decoded, name, value);
        } else if (what == "max-size") {
            // value_exact does not convert, so 2.5 or "100" is refused. Negative sizes must be
            // stopped before the cast below, where -1 would become the largest uint64_t and lift
            // the limit.
            std::optional<int64_t> size = value.value_exact<int64_t>();
            if (!value.is_integer() || !size || *size < 0) {
                return fail(reading, value.source(), "'" + name + "' takes a number of bytes");
            }
            rule = makeRule(reading, RuleKind::MaxSize, name, value);
            rule.maxSize = static_cast<uint64_t>(*size);
        } else {
            return fail(reading, key.source(), "unknown key '" + std::string(what) + "' in [file]");
        }
        reading.policy.rules.push_back(std::move(rule));
    }
    return true;
}

bool readSeverity(Reading& reading, const toml::table& table) {
    for (auto&& [key, value] : table) {
        const std::string_view what = key.str();
        // Default has no key of its own, so here it serves as the sign of an unknown one.
        SeverityChoice choice = what == "ignore" ? SeverityChoice::Ignore
                                : what == "info" ? SeverityChoice::Info
                                : what == "warn" ? SeverityChoice::Warning
                                : what == "error" ? SeverityChoice::Error
                                                  : SeverityChoice::Default;
        if (choice == SeverityChoice::Default) {
            return fail(reading, key.source(), "unknown key '" + std::string(what) + "' in [severity]");
        }
        const toml::array* ids = value.as_array();
        if (ids == nullptr) return fail(reading, value.source(), "'severity." + std::string(what) + "' takes a list of finding IDs");
        for (const toml::node& item : *ids) {
            std::optional<FindingId> id = findingIdNamed(item.value<std::string>().value_or(""));
            if (!id) {
                std::string shown;
                appendShown(shown, item);
                return fail(reading, item.source(), shown + " is not a finding ID");
            }
            // The last choice written for an ID stays, so a file read later overrides an earlier
            // one. toml++ keeps the keys of a table sorted, so within one file an ID listed under
            // both error and warn ends as a warning, whichever stands first.
            reading.policy.severities.byId[static_cast<size_t>(*id)] = choice;
        }
    }
    return true;
}

bool readTable(Reading& reading, const toml::table& root) {
    // images first: it decides what the rules of this file judge.
    if (const toml::node* images = root.get("images")) {
        std::string scope = images->value<std::string>().value_or("");
        if (scope != "all" && scope != "main") return fail(reading, images->source(), "'images' takes \"all\" or \"main\"");
        reading.mainImagesOnly = scope == "main";
    }
    for (auto&& [key, value] : root) {
        const std::string_view what = key.str();
        if (what == "images") continue;
        if (what == "checks") {
            // A check can be switched on here but not off, so a later file cannot undo an earlier
            // one's choice.
            const toml::array* names = value.as_array();
            if (names == nullptr) return fail(reading, value.source(), "'checks' takes a list of check names");
            for (const toml::node& item : *names) {
                std::string check = item.value<std::string>().value_or("");
                if (check != "cog-layout" && check != "geotiff") {
                    std::string shown;
                    appendShown(shown, item);
                    return fail(reading, item.source(), shown + " is no check (cog-layout, geotiff)");
                }
                (check == "geotiff" ? reading.policy.geotiff : reading.policy.cogLayout) = true;
            }
            continue;
        }
        const toml::table* table = value.as_table();
        bool known = what == "severity" || what == "file" || what == "image" || what == "fields";
        // Tested before the value's type, so that a misspelt key is reported as unknown even where
        // its value is no table.
        if (!known) return fail(reading, key.source(), "unknown key '" + std::string(what) + "'");
        if (table == nullptr) return fail(reading, value.source(), "'" + std::string(what) + "' takes a table");
        // "fields" passes through as true and is read further down, because its keys are tags,
        // each with a table of rules.
        bool ok = what == "severity" ? readSeverity(reading, *table)
                  : what == "file"   ? readFile(reading, *table)
                  : what == "image"  ? readImage(reading, *table)
                                     : true;
        if (!ok) return false;
        if (what == "fields") {
            for (auto&& [tagKey, rules] : *table) {
                if (!readField(reading, tagKey, rules)) return false;
            }
        }
    }
    return true;
}

}  // namespace

// Adds to policy without clearing it. When it returns false, the source and the rules read up to
// the problem stay in policy, so the caller should not go on to apply it.
bool readPolicyText(std::string_view text, const std::string& name, Policy& policy, std::string& problem) {
    Reading reading{name, policy, problem};
    toml::parse_result parsed = toml::parse(text, name);
    // The parser's error carries its own place in the text, so a syntax error is reported with
    // name and line like the readers' problems.
    if (!parsed) return fail(reading, parsed.error().source(), std::string(parsed.error().description()));
    policy.sources.push_back(name);
    return readTable(reading, parsed.table());
}

bool readPolicyFile(const std::string& path, Policy& policy, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Only in is tested. Copying an empty file sets the fail bit of text and not of in, so an
    // empty file is accepted and adds no rules.
    if (!in || in.bad()) {
        problem = "cannot read the policy file '" + path + "'";
        return false;
    }
    return readPolicyText(text.str(), path, policy, problem);
}

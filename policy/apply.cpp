/*
 * Judges a walked TIFF file against the rules of a policy and records each breach as a finding
 * with a note. policyChecks returns two callbacks: the image one applies the rules about fields,
 * layout and pages, the file one those about format and size. Both report rule breaches through
 * addRuleFinding, which stores the note before the finding that refers to it. checkDecodeRules
 * stands apart: it takes no walk, only a count of undecoded strips or tiles, and writes to the
 * facts directly.
 */
#include "policy/apply.h"

#include <charconv>
#include <iterator>

#include "tiff/severity_overrides.h"
#include "tiff/typed_value.h"
#include "tiff/walk_state.h"

namespace {

constexpr uint64_t kReducedImage = 1, kMask = 4;  // NewSubfileType bits

// A finding of a rule, its note the value found (if any) and the rule.
void addRuleFinding(Walk& walk, uint32_t index, FindingId id, const PolicyRule& rule, uint64_t offset,
                    const std::string& found) {
    Finding finding = makeFinding(id);
    finding.offset = offset;
    if (index != kNoIfd) {
        finding.ifd = walk.facts.ifds[index].name;
        finding.hasIfd = true;
    }
    // The other kinds concern no single field, so their findings carry no tag.
    bool ofField = rule.kind == RuleKind::Required || rule.kind == RuleKind::Forbidden ||
                   rule.kind == RuleKind::Values || rule.kind == RuleKind::Types;
    if (ofField) {
        finding.hasTag = true;
        finding.tag = rule.tag;
    }
    // A found value of 3 under a rule text of "bits 8" gives the note "3 (bits 8)".
    std::string note = found;
    if (!note.empty()) note.append(" (").append(rule.text).append(")");
    else note = rule.text;
    walk.facts.notes.push_back(std::move(note));
    // Taken after the push, the reference counts from one: the first note is number 1.
    finding.note = static_cast<uint32_t>(walk.facts.notes.size());
    addFinding(walk, index, finding);
}

// Both ends of a range belong to it. A rule without ranges allows nothing, and NaN fails every
// comparison, so it is refused too.
bool allowed(const PolicyRule& rule, double value) {
    for (const NumberRange& range : rule.ranges) {
        if (value >= range.min && value <= range.max) return true;
    }
    return false;
}

// Writes the shortest text that reads back as the same double, whatever the locale: 8.0 gives 8.
// That takes at most 24 characters, so the buffer suffices.
void appendNumber(std::string& out, double value) {
    char digits[32];
    out.append(digits, std::to_chars(digits, std::end(digits), value).ptr);
}

// The first value of the entry the rule does not allow, as text; empty when
// every value is allowed (or none can be read: its own finding says why).
std::string refusedValue(Walk& walk, const DecodedEntry& entry, const PolicyRule& rule) {
    std::span<const uint8_t> bytes = entryValues(walk, entry, entry.count, walk.arrayScratch);
    if (entry.type == kTypeAscii) {
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Only one closing NUL is dropped: "abc" stored with one matches the rule text "abc", with
        // two it does not.
        if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
        for (const std::string& allowedText : rule.texts) {
            if (text == allowedText) return {};
        }
        // The quotes keep a refused empty text from coming back as an empty string, which the
        // caller takes as allowed.
        std::string shown = "\"";
        shown.append(text).append("\"");
        return shown;
    }
    // A unit of 0 would never advance. A partial value at the end is left out: 7 bytes of 2-byte
    // values give three.
    for (size_t at = 0; entry.unit != 0 && at + entry.unit <= bytes.size(); at += entry.unit) {
        const uint8_t* b = bytes.data() + at;
        TypedValue typed = typedValue(entry.type, entry.unit, walk.big, b);
        double value = typed.asNumber();  // a denominator of 0 gives no number any range holds
        std::string shown;
        // A ratio is judged as a number but shown as its two parts, so a refused 144/2 is not
        // reported as 72.
        if (typed.kind == ValueKind::Ratio || typed.kind == ValueKind::SignedRatio) {
            appendNumber(shown, static_cast<double>(typed.numerator));
            shown += '/';
            appendNumber(shown, static_cast<double>(typed.denominator));
        }
        if (allowed(rule, value)) continue;
        if (shown.empty()) appendNumber(shown, value);
        return shown;
    }
    return {};
}

// Main means that neither bit is set: a subfile value of 2 still counts as main, while 1, 4 and 5
// do not.
bool isMainImage(Walk& walk) {
    uint64_t subfile = firstInteger(walk, findEntry(walk, tags::kNewSubfileType), 0);
    return (subfile & (kReducedImage | kMask)) == 0;
}

void checkImageRules(const Policy& policy, PolicyFileState& state, Walk& walk, uint32_t index) {
    const IfdFacts& ifd = walk.facts.ifds[index];
    bool main = isMainImage(walk);
    // Counted before the loop because the MultiPage case reads the count for this same image.
    if (main && ifd.name.kind == IfdKind::Chain) ++state.pages;
    for (const PolicyRule& rule : policy.rules) {
        if (rule.mainImagesOnly && !main) continue;
        const DecodedEntry* entry = rule.tag != 0 ? findEntry(walk, rule.tag) : nullptr;
        switch (rule.kind) {
            case RuleKind::Required:
                if (entry == nullptr) addRuleFinding(walk, index, FindingId::PolicyMissing, rule, ifd.offset, {});
                break;
            case RuleKind::Forbidden:
                if (entry != nullptr) addRuleFinding(walk, index, FindingId::PolicyForbidden, rule, entry->offset, {});
                break;
            case RuleKind::Values:
                if (entry != nullptr && entry->valuesInFile) {
                    std::string refused = refusedValue(walk, *entry, rule);
                    if (!refused.empty()) {
                        addRuleFinding(walk, index, FindingId::PolicyValue, rule, entry->offset, refused);
                    }
                } else if (entry == nullptr && rule.hasDefault && !allowed(rule, rule.absentValue)) {
                    // An absent field is judged by its default, and the note says so: "1, by
                    // default", then the rule text.
                    std::string shown;
                    appendNumber(shown, rule.absentValue);
                    addRuleFinding(walk, index, FindingId::PolicyValue, rule, ifd.offset, shown.append(", by default"));
                }
                break;
            case RuleKind::Types:
                // The rule's types form a bit mask: type 3 is looked up as bit 3, value 8.
                if (entry != nullptr && (rule.types & (uint32_t{1} << (entry->type & 31))) == 0) {
                    std::string_view name = fieldType(entry->type, walk.bigTiff).name;
                    addRuleFinding(walk, index, FindingId::PolicyValue, rule, entry->offset,
                                   name.empty() ? std::to_string(entry->type) : std::string(name));
                }
                break;
            case RuleKind::Layout: {
                // Both tile tags must be present; an image with one or neither counts as strips.
                bool tiled = walk.seenTags.test(tags::kTileWidth) && walk.seenTags.test(tags::kTileLength);
                if (tiled != rule.tiles) {
                    addRuleFinding(walk, index, FindingId::PolicyForbidden, rule, ifd.offset,
                                   tiled ? "tiles" : "strips");
                }
                break;
            }
            case RuleKind::MultiPage:
                // Testing for exactly 2 reports the rule once, at the second main page, however
                // many pages follow.
                if (main && ifd.name.kind == IfdKind::Chain && state.pages == 2) {
                    addRuleFinding(walk, index, FindingId::PolicyForbidden, rule, ifd.offset, {});
                }
                break;
            case RuleKind::BigTiff:
            case RuleKind::MaxSize:
            case RuleKind::Decoded: break;  // of the file, below
        }
    }
}

void checkFileRules(const Policy& policy, Walk& walk) {
    for (const PolicyRule& rule : policy.rules) {
        if (rule.kind == RuleKind::BigTiff && walk.bigTiff) {
            addRuleFinding(walk, kNoIfd, FindingId::PolicyForbidden, rule, 0, {});
        } else if (rule.kind == RuleKind::MaxSize && walk.file.size > rule.maxSize) {
            addRuleFinding(walk, kNoIfd, FindingId::PolicyValue, rule, 0, std::to_string(walk.file.size));
        }
    }
}

}  // namespace

ExtraChecks policyChecks(const Policy& policy, PolicyFileState& state) {
    state = PolicyFileState{};
    ExtraChecks checks;
    // The callbacks hold references, so the policy and the state must outlive the returned checks.
    checks.image = [&policy, &state](Walk& walk, uint32_t index) {
        checkImageRules(policy, state, walk, index);
        if (policy.cogLayout) cogImage(state.cog, walk, index);
        if (policy.geotiff) geotiffImage(state.geotiff, walk, index);
    };
    checks.file = [&policy, &state](Walk& walk) {
        checkFileRules(policy, walk);
        if (policy.cogLayout) cogFile(state.cog, walk);
    };
    return checks;
}

void checkDecodeRules(const Policy& policy, const CheckSettings& settings, uint64_t notDecoded,
                      StructureFacts& facts) {
    if (notDecoded == 0) return;
    for (const PolicyRule& rule : policy.rules) {
        if (rule.kind != RuleKind::Decoded) continue;
        Finding finding = makeFinding(FindingId::PolicyValue);
        // With no walk to go through, the severity override is applied here; an empty result means
        // that no finding is recorded.
        std::optional<Severity> severity = overriddenSeverity(settings.severities, finding.id, finding.severity);
        if (!severity) return;
        finding.severity = *severity;
        facts.notes.push_back(std::to_string(notDecoded) + " strips or tiles not decoded (" + rule.text + ")");
        finding.note = static_cast<uint32_t>(facts.notes.size());
        facts.findings.push_back(finding);
        return;  // one finding says it, however many files name the rule
    }
}

/*
 * Checks the GeoTIFF tags of one image IFD at a time, straight from the entries the walk holds.
 * geotiffImage finds the key directory, hands it to checkDirectory, and then looks at the model
 * tags; an image without a directory gets neither check. The one thing remembered between calls is
 * whether an image has been seen, so the calls must come in file order. Checking goes on after
 * most faults, so that one directory can yield several findings.
 */
#include "policy/geotiff.h"

#include <string>
#include <vector>

#include "tiff/walk_state.h"

namespace {

constexpr uint16_t kModelPixelScale = 33550, kModelTiepoint = 33922, kModelTransformation = 34264,
                   kGeoKeyDirectory = 34735, kGeoDoubleParams = 34736, kGeoAsciiParams = 34737;
// Key numbers inside the directory's values, not TIFF tags.
constexpr uint64_t kGtModelType = 1024, kGtRasterType = 1025;

void addGeoFinding(Walk& walk, uint32_t index, FindingId id, uint16_t tag, uint64_t offset, std::string note) {
    Finding finding = makeFinding(id);
    finding.offset = offset;
    finding.ifd = walk.facts.ifds[index].name;
    finding.hasIfd = true;
    finding.hasTag = true;
    finding.tag = tag;
    walk.facts.notes.push_back(std::move(note));
    // Taken after the push, so notes are numbered from 1.
    finding.note = static_cast<uint32_t>(walk.facts.notes.size());
    addFinding(walk, index, finding);
}

// The byte offset of SHORT value i of the directory, for the finding's place.
uint64_t shortAt(const DecodedEntry& entry, uint64_t i) {
    // Value 4, the first key's number, lies 8 bytes into the directory's data.
    return entry.valueOffset + 2 * i;
}

void checkDirectory(Walk& walk, uint32_t index, const DecodedEntry& directory) {
    auto fail = [&](uint64_t at, std::string note) {
        addGeoFinding(walk, index, FindingId::GeokeyDirectory, kGeoKeyDirectory, at, std::move(note));
    };
    std::vector<uint64_t> keys;
    // The four header values are read by index below, so a shorter directory ends the check here.
    if (!entryIntegers(walk, directory, keys) || keys.size() < 4) {
        fail(directory.offset, "fewer than the 4 values of its header, or not SHORT");
        return;
    }
    if (keys[0] != 1 || keys[1] != 1 || keys[2] > 1) {
        fail(shortAt(directory, 0), "version " + std::to_string(keys[0]) + "." + std::to_string(keys[1]) + "." +
                                        std::to_string(keys[2]) + ", not 1.1.0 or 1.1.1");
    }
    uint64_t count = keys[3];
    // 3 keys need 4 + 4 * 3 = 16 values. If the tag has 12, that is reported and count drops to
    // (12 - 4) / 4 = 2, which keeps the indexes in the loop inside keys. Values left over after
    // the last key are not reported.
    if (4 + 4 * count > keys.size()) {
        fail(shortAt(directory, 3), std::to_string(count) + " keys need " + std::to_string(4 + 4 * count) +
                                        " values; the tag has " + std::to_string(keys.size()));
        count = (keys.size() - 4) / 4;
    }
    const DecodedEntry* doubles = findEntry(walk, kGeoDoubleParams);
    const DecodedEntry* ascii = findEntry(walk, kGeoAsciiParams);
    bool model = false, raster = false;
    for (uint64_t k = 0; k < count; ++k) {
        uint64_t id = keys[4 + 4 * k], location = keys[5 + 4 * k], values = keys[6 + 4 * k], at = keys[7 + 4 * k];
        uint64_t place = shortAt(directory, 4 + 4 * k);
        model = model || id == kGtModelType;
        raster = raster || id == kGtRasterType;
        // keys[4 * k] is the number of the key before this one: for k = 1 it is keys[4], the first
        // key. At k = 0 it would be the header's version, hence the test.
        if (k > 0 && id <= keys[4 * k]) {
            fail(place, "key " + std::to_string(id) + " after key " + std::to_string(keys[4 * k]) +
                            (id == keys[4 * k] ? ": repeated" : ": not sorted"));
        }
        // With location 0 the fourth value is the key's value and not an offset, so just one value
        // can be held.
        if (location == 0) {
            if (values != 1) fail(place, "key " + std::to_string(id) + " holds its value itself, but its count is " +
                                             std::to_string(values));
        } else if (location == kGeoDoubleParams || location == kGeoAsciiParams) {
            const DecodedEntry* params = location == kGeoDoubleParams ? doubles : ascii;
            std::string name = location == kGeoDoubleParams ? "GeoDoubleParams" : "GeoAsciiParams";
            // The offset is tested before it is subtracted, so the unsigned difference cannot
            // wrap. With 3 parameters, offset 2 and count 2, 2 is more than 3 - 2 and the key is
            // reported. The end named in the message is one past the last value.
            if (params == nullptr) {
                fail(place, "key " + std::to_string(id) + " points into " + name + ", which is missing");
            } else if (at > params->count || values > params->count - at) {
                fail(place, "key " + std::to_string(id) + " takes values " + std::to_string(at) + " to " +
                                std::to_string(at + values) + " of " + name + ", which has " +
                                std::to_string(params->count));
            }
        } else {
            // This also refuses 34735, a key whose values would lie in the directory itself.
            fail(place, "key " + std::to_string(id) + " has location " + std::to_string(location) +
                            ", not 0, 34736 or 34737");
        }
    }
    // Only keys within the count, cut down where needed, have been seen; one beyond it is reported
    // as missing.
    if (!model) {
        addGeoFinding(walk, index, FindingId::GeokeyMissing, kGeoKeyDirectory, directory.offset, "GTModelType (1024)");
    }
    if (!raster) {
        addGeoFinding(walk, index, FindingId::GeokeyMissing, kGeoKeyDirectory, directory.offset, "GTRasterType (1025)");
    }
}

}  // namespace

void geotiffImage(GeoTiffState& state, Walk& walk, uint32_t index) {
    bool first = !state.firstImageSeen;
    // Set before the early return below, so that only the first image is required to have a
    // directory.
    state.firstImageSeen = true;
    const DecodedEntry* directory = findEntry(walk, kGeoKeyDirectory);
    if (directory == nullptr) {
        if (first) {
            // There is no entry to point at, so the finding is placed at the IFD itself.
            addGeoFinding(walk, index, FindingId::GeokeyMissing, kGeoKeyDirectory, walk.facts.ifds[index].offset,
                          "GeoKeyDirectory (34735)");
        }
        return;
    }
    checkDirectory(walk, index, *directory);
    const DecodedEntry* tiepoint = findEntry(walk, kModelTiepoint);
    const DecodedEntry* transformation = findEntry(walk, kModelTransformation);
    // 0 is tested by itself because 0 % 6 is 0 and would pass. 24 values pass, 8 do not.
    if (tiepoint != nullptr && (tiepoint->count == 0 || tiepoint->count % 6 != 0)) {
        addGeoFinding(walk, index, FindingId::GeokeyModel, kModelTiepoint, tiepoint->offset,
                      std::to_string(tiepoint->count) + " values, not a multiple of 6");
    }
    // All three tags must be present for a finding; a transformation with just one of the other
    // two passes.
    if (transformation != nullptr && tiepoint != nullptr && findEntry(walk, kModelPixelScale) != nullptr) {
        addGeoFinding(walk, index, FindingId::GeokeyModel, kModelTransformation, transformation->offset,
                      "ModelTransformation together with ModelTiepoint and ModelPixelScale");
    }
}

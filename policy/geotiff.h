// The soundness of a GeoTIFF's keys and model tags: the GeoKeyDirectory's
// header, its key count against the tag's, keys sorted and not repeated, each
// key's location (0, GeoDoubleParams or GeoAsciiParams) with its count and
// offset inside that tag; GTModelType and GTRasterType present; ModelTiepoint a
// multiple of 6 values, and not a ModelTransformation together with a tiepoint
// and a pixel scale. (The counts of ModelPixelScale and ModelTransformation are
// the tag table's, found as tag-count.) Findings geokey-directory,
// geokey-missing and geokey-model.
#pragma once

#include <cstdint>

struct Walk;

struct GeoTiffState {
    bool firstImageSeen = false;
};

// For each image IFD while its entries are at hand: the first image must be a
// GeoTIFF; any image with a GeoKeyDirectory is checked.
void geotiffImage(GeoTiffState& state, Walk& walk, uint32_t index);

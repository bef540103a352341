// The layout of a Cloud Optimized GeoTIFF as GDAL's validator
// (validate_cloud_optimized_geotiff.py) defines it, from the byte positions
// the walk reads: the main image tiled when it is large, overviews each smaller
// than the one before and tiled, the main IFD first (after GDAL's structural
// metadata, where the file has it), the overviews' IFDs in rising offsets, the
// image data of the smallest overview first and the main image's last, and,
// where the structural metadata declares them, blocks in row-major order, each
// with its size before it and its last 4 bytes repeated after it. Every rule
// broken is a cog-layout finding at the offset that breaks it.
#pragma once

#include <cstdint>
#include <vector>

struct Walk;

struct CogImage {
    uint32_t ifd = 0;         // index into the facts' IFDs
    uint64_t ifdOffset = 0;
    uint64_t width = 0, length = 0;
    uint64_t blockWidth = 0;  // a tile's width, or the image width for strips
    uint64_t firstData = 0;   // offset of the first block, in row-major order, that has one; 0: none
};

struct CogState {
    bool metadataRead = false;  // GDAL's structural metadata, looked for once per file
    bool hasMetadata = false;
    bool rowMajor = false, leader = false, trailer = false, incompatible = false;
    uint64_t expectedMainIfd = 0;  // where the main IFD belongs after the metadata
    std::vector<CogImage> images;  // the main image, then its overviews, in IFD chain order
};

// For each image IFD of the chain while its entries are at hand.
void cogImage(CogState& state, Walk& walk, uint32_t index);
// Once the file is walked.
void cogFile(CogState& state, Walk& walk);

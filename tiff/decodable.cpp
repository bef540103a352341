#include "tiff/decodable.h"

namespace {

// The fields a decoder reads to lay out and decode the pixels.
bool codingField(uint16_t tag) {
    switch (tag) {
        case 256: case 257: case 258: case 259:  // ImageWidth, ImageLength, BitsPerSample, Compression
        case 262: case 266:                      // PhotometricInterpretation, FillOrder
        case 273: case 277: case 278: case 279:  // StripOffsets, SamplesPerPixel, RowsPerStrip, StripByteCounts
        case 284: case 292: case 293: case 317:  // PlanarConfiguration, T4Options, T6Options, Predictor
        case 322: case 323: case 324: case 325:  // TileWidth, TileLength, TileOffsets, TileByteCounts
        case 338: case 339: case 347: case 530:  // ExtraSamples, SampleFormat, JPEGTables, YCbCrSubSampling
            return true;
        default:
            return tag >= 512 && tag <= 521;  // the old JPEG fields
    }
}

}  // namespace

bool blocksDecoding(const Finding& finding) {
    switch (finding.id) {
        case FindingId::StripCount:
        case FindingId::StripOutside:
        case FindingId::StripEmpty:
        case FindingId::StripShort:
        case FindingId::FieldConflict:
        case FindingId::IfdOversized:
            return true;
        case FindingId::TagType:
        case FindingId::TagCount:
        case FindingId::ValueRange:
        case FindingId::ValueOutside:
        case FindingId::TagDuplicate:
        case FindingId::TypeUnknown:
        case FindingId::TagMissing:
            return finding.hasTag && finding.space == TagSpace::Image && codingField(finding.tag);
        default:
            return false;
    }
}

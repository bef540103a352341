/*
 * Answers questions about TIFF field types and tags out of two constant tables, kFieldTypes and
 * kTagRules, both built and checked at compile time. A type code is used directly as an index,
 * then screened by the kind of file or by the report's narrower view. A tag goes through
 * findTagRule, on which both name lookups rest: image tags take a direct index, GPS and Interop
 * tags a binary search. The order of the rows is therefore part of the logic, and the
 * static_asserts stop a build that breaks it. Nothing here changes at run time, so returned
 * pointers, views and spans stay valid for the whole program.
 */
#include "tiff/tag_rules.h"

#include <algorithm>
#include <array>

namespace {

using enum TypeFrom;

// Indexed by code; codes 0, 14 and 15 are no type.
constexpr FieldType kFieldTypes[] = {
    {0, "", 0},
    {kTypeByte, "BYTE", 1},
    {kTypeAscii, "ASCII", 1},
    {kTypeShort, "SHORT", 2},
    {kTypeLong, "LONG", 4},
    {kTypeRational, "RATIONAL", 8},
    {kTypeSbyte, "SBYTE", 1},
    {kTypeUndefined, "UNDEFINED", 1},
    {kTypeSshort, "SSHORT", 2},
    {kTypeSlong, "SLONG", 4},
    {kTypeSrational, "SRATIONAL", 8},
    {kTypeFloat, "FLOAT", 4},
    {kTypeDouble, "DOUBLE", 8},
    {kTypeIfd, "IFD", 4, Supplement},
    {14, "", 0},
    {15, "", 0},
    {kTypeLong8, "LONG8", 8, BigTiff},
    {kTypeSlong8, "SLONG8", 8, BigTiff},
    {kTypeIfd8, "IFD8", 8, BigTiff},
};

// Compares each row's own code with its position, which is why the unused codes 14 and 15 need
// placeholder rows: without them LONG8, code 16, would sit at index 14 and every lookup from there
// on would give the wrong type.
constexpr bool typesInCodeOrder() {
    for (size_t i = 0; i < std::size(kFieldTypes); ++i) {
        if (kFieldTypes[i].code != i) return false;
    }
    return true;
}
// A row added out of place fails the build here instead of giving wrong value sizes at run time. A
// new type with a code above 18 needs filler rows for the codes skipped in between.
static_assert(typesInCodeOrder(), "kFieldTypes is indexed by type code");

// One bit per type code, so a set of allowed types fits in one integer. The highest code in the
// table is 18, well inside 32 bits; a code of 32 or more must not be passed, as that shift is
// undefined. Code 3 gives 0x8 and code 4 gives 0x10.
constexpr uint32_t bit(uint16_t type) { return uint32_t{1} << type; }
// Sets are joined with |, as in S | L, which is 0x8 | 0x10 = 0x18: SHORT or LONG. A type is
// allowed when its bit is in the rule's mask, so SLONG, bit 0x200, is not in that set.
constexpr uint32_t B = bit(kTypeByte), A = bit(kTypeAscii), S = bit(kTypeShort), L = bit(kTypeLong),
                   R = bit(kTypeRational), U = bit(kTypeUndefined), SR = bit(kTypeSrational),
                   D = bit(kTypeDouble), L8 = bit(kTypeLong8);
// Offsets and sizes: BigTIFF writers use LONG8 for them.
constexpr uint32_t kOffsetTypes = L | L8;
// Four types may hold the offset of another directory: codes 4, 13, 16 and 18, together 0x52010.
// SHORT is left out, unlike in the strip offset rows, which add S to kOffsetTypes.
constexpr uint32_t kIfdPointer = L | bit(kTypeIfd) | L8 | bit(kTypeIfd8);
// A mask without bits cannot arise from bit(), so 0 is free to mean "no restriction". Code that
// tests a type against a mask has to look for 0 first, since a plain & with it would refuse every
// type. The rows of SMinSampleValue and SMaxSampleValue use it.
constexpr uint32_t kAnyType = 0;

using namespace tags;
using enum TagSpace;
using enum CountRule;
using enum Need;
using enum Points;
using enum ValueRule;

// A tag pagelens's report names otherwise than the table does.
constexpr ReportName reportedAs(std::string_view other) {
    // With own false, reportTagName gives this text while the row's name stays as it is for the
    // other lookups. Tag 262 is thus "Photometric." in the report and "PhotometricInterpretation"
    // elsewhere. An empty text here would equal kNotReported and leave the tag without a report
    // name.
    return {other, false};
}

// The values a coded field may take. Compression: the schemes libtiff knows
// (it reads more than it decodes, and a checker should not call a scheme it
// names unknown); the others: TIFF 6.0 with its supplements, and the
// Photometric codes of CIE L*a*b* variants, CFA, LogLuv and DNG's LinearRaw.
constexpr uint32_t kCompressions[] = {1,     2,     3,     4,     5,     6,     7,     8,     9,     10,    32766,
                                      32771, 32773, 32809, 32895, 32896, 32897, 32898, 32908, 32909, 32946, 32947,
                                      34661, 34676, 34677, 34712, 34887, 34925, 50000, 50001, 50002, 52546};
// The list has gaps, so a value has to be looked for among the entries and not compared with a
// lowest and highest: 7 lies between 6 and 8 but is not allowed. The rows keep only a span over
// such arrays, so the arrays must live as long as kTagRules does.
constexpr uint32_t kPhotometrics[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 32803, 32844, 32845, 34892};
// Shared by FillOrder, PlanarConfiguration, InkSet and YCbCrPositioning. A further value for one
// of them needs an array of its own, or the other three would accept it too.
constexpr uint32_t kOneToTwo[] = {1, 2};
// Shared by SubfileType, Threshholding, ResolutionUnit and Predictor, so a change here reaches all
// four.
constexpr uint32_t kOneToThree[] = {1, 2, 3};
// ExtraSamples may hold several values, and the Codes rule applies to each one; 0 is a legal value
// here, unlike in the lists that start at 1.
constexpr uint32_t kZeroToTwo[] = {0, 1, 2};
constexpr uint32_t kOrientations[] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr uint32_t kGrayResponseUnits[] = {1, 2, 3, 4, 5};
constexpr uint32_t kSampleFormats[] = {1, 2, 3, 4, 5, 6};
// Applies to both values of YCbCrSubSampling separately: 2 and 1 pass, while a 3 in either place
// does not. The list says nothing about how the two values relate to each other.
constexpr uint32_t kChromaFactors[] = {1, 2, 4};
// Reduced image, page, mask, TIFF/IT's final page, TIFF-FX's mixed raster
// content, and DNG's alternative preview.
constexpr uint32_t kSubfileBits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x10000};

// TIFF 6.0 baseline and extensions, Exif 2.3, GPS, Interop, and the common
// private tags (GeoTIFF, ICC, XMP, IPTC, Photoshop). Sorted by space, then tag.
constexpr TagRule kTagRules[] = {
    {Image, kNewSubfileType, "NewSubfileType", L, Exactly, 1, None, Nothing, Flags, kOwnName, kSubfileBits},
    {Image, 255, "SubfileType", S, Exactly, 1, None, Nothing, Codes, kNotReported, kOneToThree},
    {Image, kImageWidth, "ImageWidth", S | L, Exactly, 1, Error, Nothing, NotZero, kOwnName},
    {Image, kImageLength, "ImageLength", S | L, Exactly, 1, Error, Nothing, NotZero, kOwnName},
    {Image, kBitsPerSample, "BitsPerSample", S, PerSample, 0, None, Nothing, NoneZero, kOwnName},
    {Image, kCompression, "Compression", S, Exactly, 1, None, Nothing, Codes, kOwnName, kCompressions},
    {Image, kPhotometric, "PhotometricInterpretation", S, Exactly, 1, Warning, Nothing, Codes,
     reportedAs("Photometric."), kPhotometrics},
    {Image, 263, "Threshholding", S, Exactly, 1, None, Nothing, Codes, reportedAs("Thresholding"), kOneToThree},
    {Image, 264, "CellWidth", S, Exactly, 1, None, Nothing, Unchecked, kOwnName},
    {Image, 265, "CellLength", S, Exactly, 1, None, Nothing, Unchecked, kOwnName},
    {Image, 266, "FillOrder", S, Exactly, 1, None, Nothing, Codes, kOwnName, kOneToTwo},
    {Image, 269, "DocumentName", A, Any, 0, None, Nothing},
    {Image, 270, "ImageDescription", A, Any, 0, None, Nothing, Unchecked, kOwnName},
    {Image, 271, "Make", A, Any, 0, None, Nothing, Unchecked, kOwnName},
    {Image, 272, "Model", A, Any, 0, None, Nothing, Unchecked, kOwnName},
    {Image, kStripOffsets, "StripOffsets", S | kOffsetTypes, Any, 0, Error, StripOffsets, Unchecked, kOwnName},
    {Image, 274, "Orientation", S, Exactly, 1, None, Nothing, Codes, kOwnName, kOrientations},
    {Image, kSamplesPerPixel, "SamplesPerPixel", S, Exactly, 1, None, Nothing, NotZero, kOwnName},
    {Image, kRowsPerStrip, "RowsPerStrip", S | L, Exactly, 1, None, Nothing, NotZero, kOwnName},
    {Image, kStripByteCounts, "StripByteCounts", S | kOffsetTypes, Any, 0, Error, StripByteCounts, Unchecked, kOwnName},
    {Image, 280, "MinSampleValue", S, PerSample, 0, None, Nothing, Unchecked, kOwnName},
    {Image, 281, "MaxSampleValue", S, PerSample, 0, None, Nothing, Unchecked, kOwnName},
    {Image, kXResolution, "XResolution", R, Exactly, 1, Warning, Nothing, Resolution, kOwnName},
    {Image, kYResolution, "YResolution", R, Exactly, 1, Warning, Nothing, Resolution, kOwnName},
    {Image, kPlanarConfiguration, "PlanarConfiguration", S, Exactly, 1, None, Nothing, Codes,
     reportedAs("PlanarConfig."), kOneToTwo},
    {Image, 285, "PageName", A, Any, 0, None, Nothing},
    {Image, 286, "XPosition", R, Exactly, 1, None, Nothing},
    {Image, 287, "YPosition", R, Exactly, 1, None, Nothing},
    {Image, 288, "FreeOffsets", kOffsetTypes, Any, 0, None, Nothing},
    {Image, 289, "FreeByteCounts", kOffsetTypes, Any, 0, None, Nothing},
    {Image, 290, "GrayResponseUnit", S, Exactly, 1, None, Nothing, Codes, kOwnName, kGrayResponseUnits},
    {Image, 291, "GrayResponseCurve", S, Any, 0, None, Nothing, Unchecked, kOwnName},
    {Image, 292, "T4Options", L, Exactly, 1, None, Nothing},
    {Image, 293, "T6Options", L, Exactly, 1, None, Nothing},
    {Image, kResolutionUnit, "ResolutionUnit", S, Exactly, 1, None, Nothing, Codes, kOwnName, kOneToThree},
    {Image, 297, "PageNumber", S, Exactly, 2, None, Nothing},
    {Image, 301, "TransferFunction", S, Any, 0, None, Nothing},
    {Image, 305, "Software", A, Any, 0, None, Nothing, Unchecked, kOwnName},
    {Image, 306, "DateTime", A, Exactly, 20, None, Nothing, DateTime, kOwnName},
    {Image, 315, "Artist", A, Any, 0, None, Nothing, Unchecked, kOwnName},
    {Image, 316, "HostComputer", A, Any, 0, None, Nothing, Unchecked, kOwnName},
    {Image, kPredictor, "Predictor", S, Exactly, 1, None, Nothing, Codes, reportedAs("prediction scheme w/ LZW"),
     kOneToThree},
    {Image, 318, "WhitePoint", R, Exactly, 2, None, Nothing},
    {Image, 319, "PrimaryChromaticities", R, Exactly, 6, None, Nothing},
    {Image, kColorMap, "ColorMap", S, Any, 0, None, Nothing, Unchecked, kOwnName},
    {Image, 321, "HalftoneHints", S, Exactly, 2, None, Nothing},
    {Image, kTileWidth, "TileWidth", S | L, Exactly, 1, None, Nothing, MultipleOf16},
    {Image, kTileLength, "TileLength", S | L, Exactly, 1, None, Nothing, MultipleOf16},
    {Image, kTileOffsets, "TileOffsets", kOffsetTypes, Any, 0, Error, TileOffsets},
    {Image, kTileByteCounts, "TileByteCounts", S | kOffsetTypes, Any, 0, Error, TileByteCounts},
    {Image, 326, "BadFaxLines", S | L, Exactly, 1, None, Nothing},
    {Image, 327, "CleanFaxData", S, Exactly, 1, None, Nothing},
    {Image, 328, "ConsecutiveBadFaxLines", S | L, Exactly, 1, None, Nothing},
    {Image, kSubIfds, "SubIFDs", kIfdPointer, Any, 0, None, SubIfds},
    {Image, 332, "InkSet", S, Exactly, 1, None, Nothing, Codes, kNotReported, kOneToTwo},
    {Image, 333, "InkNames", A, Any, 0, None, Nothing},
    {Image, 334, "NumberOfInks", S, Exactly, 1, None, Nothing},
    {Image, 336, "DotRange", B | S, Any, 0, None, Nothing},
    {Image, 337, "TargetPrinter", A, Any, 0, None, Nothing},
    {Image, kExtraSamples, "ExtraSamples", S, Any, 0, None, Nothing, Codes, kOwnName, kZeroToTwo},
    {Image, kSampleFormat, "SampleFormat", S, PerSample, 0, None, Nothing, Codes, kNotReported, kSampleFormats},
    {Image, 340, "SMinSampleValue", kAnyType, PerSample, 0, None, Nothing},
    {Image, 341, "SMaxSampleValue", kAnyType, PerSample, 0, None, Nothing},
    {Image, 342, "TransferRange", S, Exactly, 6, None, Nothing},
    {Image, 343, "ClipPath", B, Any, 0, None, Nothing},
    {Image, 347, "JPEGTables", U, Any, 0, None, Nothing},
    {Image, 512, "JPEGProc", S, Exactly, 1, None, Nothing},
    {Image, kJpegData, "JPEGInterchangeFormat", L, Exactly, 1, None, JpegData},
    {Image, kJpegDataLength, "JPEGInterchangeFormatLength", L, Exactly, 1, None, JpegDataLength},
    {Image, 515, "JPEGRestartInterval", S, Exactly, 1, None, Nothing},
    {Image, 517, "JPEGLosslessPredictors", S, PerSample, 0, None, Nothing},
    {Image, 518, "JPEGPointTransforms", S, PerSample, 0, None, Nothing},
    {Image, 519, "JPEGQTables", L, PerSample, 0, None, Nothing},
    {Image, 520, "JPEGDCTables", L, PerSample, 0, None, Nothing},
    {Image, 521, "JPEGACTables", L, PerSample, 0, None, Nothing},
    {Image, 529, "YCbCrCoefficients", R, Exactly, 3, None, Nothing},
    {Image, kYCbCrSubSampling, "YCbCrSubSampling", S, Exactly, 2, None, Nothing, Codes, kNotReported,
     kChromaFactors},
    {Image, 531, "YCbCrPositioning", S, Exactly, 1, None, Nothing, Codes, kNotReported, kOneToTwo},
    {Image, 532, "ReferenceBlackWhite", R | L, Exactly, 6, None, Nothing},
    {Image, 700, "XMP", B | U, Any, 0, None, Nothing},
    {Image, 32781, "ImageID", A, Any, 0, None, Nothing},
    {Image, 32997, "ImageDepth", S | L, Exactly, 1, None, Nothing},
    {Image, 32998, "TileDepth", S | L, Exactly, 1, None, Nothing},
    {Image, 33421, "CFARepeatPatternDim", S, Exactly, 2, None, Nothing},
    {Image, 33422, "CFAPattern", B, Any, 0, None, Nothing},
    {Image, 33432, "Copyright", A, Any, 0, None, Nothing, Unchecked, kOwnName},
    {Image, 33434, "ExposureTime", R, Exactly, 1, None, Nothing},
    {Image, 33437, "FNumber", R, Exactly, 1, None, Nothing},
    {Image, 33550, "ModelPixelScale", D, Exactly, 3, None, Nothing},
    {Image, 33723, "IPTC-NAA", B | A | L | U, Any, 0, None, Nothing},
    {Image, 33922, "ModelTiepoint", D, Any, 0, None, Nothing},
    {Image, 34264, "ModelTransformation", D, Exactly, 16, None, Nothing},
    {Image, 34377, "Photoshop", B | U, Any, 0, None, Nothing},
    {Image, kExifIfd, "ExifIFD", kIfdPointer, Exactly, 1, None, ExifIfd},
    {Image, 34675, "ICCProfile", B | U, Any, 0, None, Nothing},
    {Image, 34735, "GeoKeyDirectory", S, Any, 0, None, Nothing},
    {Image, 34736, "GeoDoubleParams", D, Any, 0, None, Nothing},
    {Image, 34737, "GeoAsciiParams", A, Any, 0, None, Nothing},
    {Image, 34850, "ExposureProgram", S, Exactly, 1, None, Nothing},
    {Image, 34852, "SpectralSensitivity", A, Any, 0, None, Nothing},
    {Image, kGpsIfd, "GPSIFD", kIfdPointer, Exactly, 1, None, GpsIfd},
    {Image, 34855, "ISOSpeedRatings", S, Any, 0, None, Nothing},
    {Image, 34856, "OECF", U, Any, 0, None, Nothing},
    {Image, 34864, "SensitivityType", S, Exactly, 1, None, Nothing},
    {Image, 36864, "ExifVersion", U, Exactly, 4, None, Nothing},
    {Image, 36867, "DateTimeOriginal", A, Exactly, 20, None, Nothing, DateTime},
    {Image, 36868, "DateTimeDigitized", A, Exactly, 20, None, Nothing, DateTime},
    {Image, 36880, "OffsetTime", A, Exactly, 7, None, Nothing},
    {Image, 36881, "OffsetTimeOriginal", A, Exactly, 7, None, Nothing},
    {Image, 36882, "OffsetTimeDigitized", A, Exactly, 7, None, Nothing},
    {Image, 37121, "ComponentsConfiguration", U, Exactly, 4, None, Nothing},
    {Image, 37122, "CompressedBitsPerPixel", R, Exactly, 1, None, Nothing},
    {Image, 37377, "ShutterSpeedValue", SR, Exactly, 1, None, Nothing},
    {Image, 37378, "ApertureValue", R, Exactly, 1, None, Nothing},
    {Image, 37379, "BrightnessValue", SR, Exactly, 1, None, Nothing},
    {Image, 37380, "ExposureBiasValue", SR, Exactly, 1, None, Nothing},
    {Image, 37381, "MaxApertureValue", R, Exactly, 1, None, Nothing},
    {Image, 37382, "SubjectDistance", R, Exactly, 1, None, Nothing},
    {Image, 37383, "MeteringMode", S, Exactly, 1, None, Nothing},
    {Image, 37384, "LightSource", S, Exactly, 1, None, Nothing},
    {Image, 37385, "Flash", S, Exactly, 1, None, Nothing},
    {Image, 37386, "FocalLength", R, Exactly, 1, None, Nothing},
    {Image, 37396, "SubjectArea", S, Any, 0, None, Nothing},
    {Image, 37500, "MakerNote", U, Any, 0, None, Nothing},
    {Image, 37510, "UserComment", U, Any, 0, None, Nothing},
    {Image, 37520, "SubSecTime", A, Any, 0, None, Nothing},
    {Image, 37521, "SubSecTimeOriginal", A, Any, 0, None, Nothing},
    {Image, 37522, "SubSecTimeDigitized", A, Any, 0, None, Nothing},
    {Image, 40960, "FlashpixVersion", U, Exactly, 4, None, Nothing},
    {Image, 40961, "ColorSpace", S, Exactly, 1, None, Nothing},
    {Image, 40962, "PixelXDimension", S | L, Exactly, 1, None, Nothing},
    {Image, 40963, "PixelYDimension", S | L, Exactly, 1, None, Nothing},
    {Image, 40964, "RelatedSoundFile", A, Exactly, 13, None, Nothing},
    {Image, kInteropIfd, "InteroperabilityIFD", kIfdPointer, Exactly, 1, None, InteropIfd},
    {Image, 41486, "FocalPlaneXResolution", R, Exactly, 1, None, Nothing},
    {Image, 41487, "FocalPlaneYResolution", R, Exactly, 1, None, Nothing},
    {Image, 41488, "FocalPlaneResolutionUnit", S, Exactly, 1, None, Nothing},
    {Image, 41495, "SensingMethod", S, Exactly, 1, None, Nothing},
    {Image, 41728, "FileSource", U, Exactly, 1, None, Nothing},
    {Image, 41729, "SceneType", U, Exactly, 1, None, Nothing},
    {Image, 41730, "CFAPattern", U, Any, 0, None, Nothing},
    {Image, 41985, "CustomRendered", S, Exactly, 1, None, Nothing},
    {Image, 41986, "ExposureMode", S, Exactly, 1, None, Nothing},
    {Image, 41987, "WhiteBalance", S, Exactly, 1, None, Nothing},
    {Image, 41988, "DigitalZoomRatio", R, Exactly, 1, None, Nothing},
    {Image, 41989, "FocalLengthIn35mmFilm", S, Exactly, 1, None, Nothing},
    {Image, 41990, "SceneCaptureType", S, Exactly, 1, None, Nothing},
    {Image, 41991, "GainControl", S, Exactly, 1, None, Nothing},
    {Image, 41992, "Contrast", S, Exactly, 1, None, Nothing},
    {Image, 41993, "Saturation", S, Exactly, 1, None, Nothing},
    {Image, 41994, "Sharpness", S, Exactly, 1, None, Nothing},
    {Image, 41996, "SubjectDistanceRange", S, Exactly, 1, None, Nothing},
    {Image, 42016, "ImageUniqueID", A, Exactly, 33, None, Nothing},
    {Image, 42032, "CameraOwnerName", A, Any, 0, None, Nothing},
    {Image, 42033, "BodySerialNumber", A, Any, 0, None, Nothing},
    {Image, 42034, "LensSpecification", R, Exactly, 4, None, Nothing},
    {Image, 42035, "LensMake", A, Any, 0, None, Nothing},
    {Image, 42036, "LensModel", A, Any, 0, None, Nothing},
    {Image, 42037, "LensSerialNumber", A, Any, 0, None, Nothing},
    {Gps, 0, "GPSVersionID", B, Exactly, 4, None, Nothing},
    {Gps, 1, "GPSLatitudeRef", A, Exactly, 2, None, Nothing},
    {Gps, 2, "GPSLatitude", R, Exactly, 3, None, Nothing},
    {Gps, 3, "GPSLongitudeRef", A, Exactly, 2, None, Nothing},
    {Gps, 4, "GPSLongitude", R, Exactly, 3, None, Nothing},
    {Gps, 5, "GPSAltitudeRef", B, Exactly, 1, None, Nothing},
    {Gps, 6, "GPSAltitude", R, Exactly, 1, None, Nothing},
    {Gps, 7, "GPSTimeStamp", R, Exactly, 3, None, Nothing},
    {Gps, 8, "GPSSatellites", A, Any, 0, None, Nothing},
    {Gps, 9, "GPSStatus", A, Exactly, 2, None, Nothing},
    {Gps, 10, "GPSMeasureMode", A, Exactly, 2, None, Nothing},
    {Gps, 11, "GPSDOP", R, Exactly, 1, None, Nothing},
    {Gps, 12, "GPSSpeedRef", A, Exactly, 2, None, Nothing},
    {Gps, 13, "GPSSpeed", R, Exactly, 1, None, Nothing},
    {Gps, 14, "GPSTrackRef", A, Exactly, 2, None, Nothing},
    {Gps, 15, "GPSTrack", R, Exactly, 1, None, Nothing},
    {Gps, 16, "GPSImgDirectionRef", A, Exactly, 2, None, Nothing},
    {Gps, 17, "GPSImgDirection", R, Exactly, 1, None, Nothing},
    {Gps, 18, "GPSMapDatum", A, Any, 0, None, Nothing},
    {Gps, 19, "GPSDestLatitudeRef", A, Exactly, 2, None, Nothing},
    {Gps, 20, "GPSDestLatitude", R, Exactly, 3, None, Nothing},
    {Gps, 21, "GPSDestLongitudeRef", A, Exactly, 2, None, Nothing},
    {Gps, 22, "GPSDestLongitude", R, Exactly, 3, None, Nothing},
    {Gps, 23, "GPSDestBearingRef", A, Exactly, 2, None, Nothing},
    {Gps, 24, "GPSDestBearing", R, Exactly, 1, None, Nothing},
    {Gps, 25, "GPSDestDistanceRef", A, Exactly, 2, None, Nothing},
    {Gps, 26, "GPSDestDistance", R, Exactly, 1, None, Nothing},
    {Gps, 27, "GPSProcessingMethod", U, Any, 0, None, Nothing},
    {Gps, 28, "GPSAreaInformation", U, Any, 0, None, Nothing},
    {Gps, 29, "GPSDateStamp", A, Exactly, 11, None, Nothing},
    {Gps, 30, "GPSDifferential", S, Exactly, 1, None, Nothing},
    {Gps, 31, "GPSHPositioningError", R, Exactly, 1, None, Nothing},
    {Interop, 1, "InteroperabilityIndex", A, Any, 0, None, Nothing},
    {Interop, 2, "InteroperabilityVersion", U, Exactly, 4, None, Nothing},
    {Interop, 4096, "RelatedImageFileFormat", A, Any, 0, None, Nothing},
    {Interop, 4097, "RelatedImageWidth", S | L, Exactly, 1, None, Nothing},
    {Interop, 4098, "RelatedImageLength", S | L, Exactly, 1, None, Nothing},
};

// The space decides first and the tag number only within one space, so Interop tag 1 comes after
// GPS tag 31. The spaces rank in the order TagSpace declares them, and reordering that enum would
// mean reordering the table. The right side is a bare key and not a row, which lets the sort check
// and the binary search share this one definition of order.
constexpr bool before(const TagRule& a, TagSpace space, uint16_t tag) {
    return a.space != space ? a.space < space : a.tag < tag;
}

// Compares each row with the one before it, starting at the second. The comparison is strict, so
// two rows with the same space and tag fail as surely as two in the wrong order; the same number
// in two spaces, such as GPS 1 and Interop 1, passes.
constexpr bool sortedWithoutRepeats() {
    for (size_t i = 1; i < std::size(kTagRules); ++i) {
        if (!before(kTagRules[i - 1], kTagRules[i].space, kTagRules[i].tag)) return false;
    }
    return true;
}
// An unsorted row could be missed by the search although it is in the table, and a repeated tag
// would leave one of its two rows out of reach.
static_assert(sortedWithoutRepeats(), "the lookup is a binary search");

// Strips or tiles: which pair an image needs is known from the image alone.
constexpr bool neededAlone(const TagRule& rule) {
    // The four offset and byte count rows are marked Error but are dropped here, since an image in
    // strips lacks the tile tags, and one in tiles the strip tags, without being at fault. The
    // test does not look at the space; only image tags come through because the GPS and Interop
    // rows all have Need None.
    return rule.need != None && rule.points != StripOffsets && rule.points != StripByteCounts &&
           rule.points != TileOffsets && rule.points != TileByteCounts;
}

// Counted at compile time so that kNeeded has exactly the right length. It is 5 with the present
// rows: ImageWidth, ImageLength, PhotometricInterpretation, XResolution and YResolution.
constexpr size_t kNeededCount = std::count_if(std::begin(kTagRules), std::end(kTagRules), neededAlone);

// Holds pointers into kTagRules and not copies, in table order, so the tags come out by rising
// number: 256, 257, 262, 282, 283.
constexpr std::array<const TagRule*, kNeededCount> kNeeded = [] {
    std::array<const TagRule*, kNeededCount> rows{};
    size_t n = 0;
    for (const TagRule& rule : kTagRules) {
        // This must be the same test the count was made with. If it let more rows through, n would
        // run past the array, which the compiler rejects in a constant expression; if fewer, null
        // pointers would be left at the end for callers to meet.
        if (neededAlone(rule)) rows[n++] = &rule;
    }
    return rows;
}();

}  // namespace

// An unusable code comes back in the result with size 0, so the caller can still name the number
// it read. Code 16 gives {16, "", 0} in a classic file and LONG8 with size 8 in a BigTIFF one,
// while code 13, IFD, is accepted in both.
FieldType fieldType(uint16_t code, bool bigTiff) {
    // The range test has to stand first, because the second condition already indexes the table
    // with the code.
    if (code >= std::size(kFieldTypes) || (kFieldTypes[code].from == BigTiff && !bigTiff)) return {code, "", 0};
    return kFieldTypes[code];
}

// Refuses the supplement's type as well as the BigTIFF ones, so code 13 has size 4 from fieldType
// but 0 here. Codes 0, 14 and 15 count as Tiff6 by default and pass the test, yet their rows carry
// size 0 and an empty name, which is the same answer.
FieldType tiff6Type(uint16_t code) {
    if (code >= std::size(kFieldTypes) || kFieldTypes[code].from != Tiff6) return {code, "", 0};
    return kFieldTypes[code];
}

namespace {

// Image tags by number: each one's place in kTagRules, or kNoRule. Every entry
// read looks its tag up, nearly always an image tag, so that costs one load.
constexpr uint16_t kNoRule = UINT16_MAX;
// Has one entry for every value a uint16_t can take, so a lookup needs no range test. The price is
// 128 KiB of constant data: 65536 entries of 2 bytes.
constexpr auto kImageRuleIndex = [] {
    std::array<uint16_t, 65536> index{};
    // Zero cannot stand for "no rule", because place 0 is a real row, that of NewSubfileType.
    index.fill(kNoRule);
    for (size_t i = 0; i < std::size(kTagRules); ++i) {
        // GPS and Interop rows must stay out: their small numbers would otherwise make image tag 2
        // look like GPSLatitude. The cast loses nothing as long as the table has fewer than 65535
        // rows, which also keeps each place distinct from kNoRule.
        if (kTagRules[i].space == TagSpace::Image) index[kTagRules[i].tag] = static_cast<uint16_t>(i);
    }
    return index;
}();

}  // namespace

// The space must be that of the directory the tag was read from, since number 1 is GPSLatitudeRef
// in one and InteroperabilityIndex in another. Exif tags are asked for as Image.
const TagRule* findTagRule(TagSpace space, uint16_t tag) {
    if (space == TagSpace::Image) {
        uint16_t place = kImageRuleIndex[tag];
        return place == kNoRule ? nullptr : &kTagRules[place];
    }
    // The 0 is only there because lower_bound wants a value; the comparison ignores it and takes
    // the wanted space and tag from the lambda's captures. The result is the first row that does
    // not come before that key.
    const TagRule* found = std::lower_bound(std::begin(kTagRules), std::end(kTagRules), 0,
                                            [&](const TagRule& rule, int) { return before(rule, space, tag); });
    // That row need not be the wanted one. GPS tag 40 lands on Interop 1, where the space differs;
    // Interop 5 lands on 4096, where the tag differs; Interop 5000 runs to the end. The end is
    // tested first because it must not be dereferenced.
    if (found == std::end(kTagRules) || found->space != space || found->tag != tag) return nullptr;
    return found;
}

// Looks among the image tags only, so a GPS or Interop number gets no name from here.
std::string_view reportTagName(uint16_t tag) {
    const TagRule* rule = findTagRule(TagSpace::Image, tag);
    if (rule == nullptr) return "";
    // A known tag can still give an empty name: SubfileType has kNotReported, whose other is
    // empty. Tag 263 shows the difference between the two branches, as the table's "Threshholding"
    // is reported as "Thresholding".
    return rule->report.own ? rule->name : rule->report.other;
}

// Gives the table's name whatever the report does with the tag, so SubfileType has a name here and
// none from reportTagName.
std::string_view knownTagName(TagSpace space, uint16_t tag) {
    const TagRule* rule = findTagRule(space, tag);
    return rule != nullptr ? rule->name : std::string_view{};
}

std::span<const TagRule* const> neededImageTags() {
    return kNeeded;
}

// Walks the whole table, so it costs far more than a lookup by number. The match is exact, case
// included, and against the table's name: "Threshholding" is found and the report's "Thresholding"
// is not.
const TagRule* findTagRuleNamed(TagSpace space, std::string_view name) {
    for (const TagRule& rule : kTagRules) {
        // Names, unlike numbers, may repeat within a space, and the first row wins. "CFAPattern"
        // among the image tags gives tag 33422 with type BYTE; the row of 41730, which has the
        // same name and type UNDEFINED, can be reached only by its number.
        if (rule.space == space && rule.name == name) return &rule;
    }
    return nullptr;
}

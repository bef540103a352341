/*
 * Sets the summary fields to fixed starting values: TIFF's defaults for bits, compression and
 * resolution unit, zero elsewhere.
 */
#include "tiff/context.h"

void resetSummary(InspectionContext& context) {
    context.imageWidth = 0;
    context.imageLength = 0;
    context.bitsPerSample = 1;
    context.compression = 1;
    context.photometric = 0;
    context.xResolution[0] = 0;
    context.xResolution[1] = 0;
    context.yResolution[0] = 0;
    context.yResolution[1] = 0;
    context.resolutionUnit = 2;
}

/*
 * Turns an output mode into a cap on listed values.
 */
#include "tiff/output_mode.h"

uint32_t dumpLimitFor(OutputMode mode) {
    switch (mode) {
        case OutputMode::Short:
        case OutputMode::Detail: return 16;
        case OutputMode::Full: return 0;
        case OutputMode::Default:
        case OutputMode::Normal: break;
    }
    // Values outside the enumerators also end here.
    return 1;
}

// A context over bytes in memory, as a successful load leaves it, for tests of
// the readers and steps that take a loaded image.
#pragma once

#include "support/tiff_builder.h"
#include "tiff/context.h"

ByteOrder byteOrderOf(Order order);

// The display name is "loaded.tif"; bytes must outlive the context.
InspectionContext loadedContext(const Bytes& bytes, ByteOrder order);

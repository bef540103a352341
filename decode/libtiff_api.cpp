#include "decode/libtiff_api.h"

#ifdef PAGELENS_LIBTIFF_SONAME
#include "platform/posix/loaded_library.h"
#endif

namespace {

#ifdef PAGELENS_LIBTIFF_SONAME
// By the library's soname, as the build found it, searched for as the dynamic
// linker would; the package depends on the package that holds it.
bool fill(LibTiff& table) {
    void* library = platform::openLibrary(PAGELENS_LIBTIFF_SONAME);
    if (library == nullptr) return false;
    bool all = true;
#define PAGELENS_LIBTIFF_FIND(name) all = platform::findFunction(library, #name, table.name) && all;
    PAGELENS_LIBTIFF_FUNCTIONS(PAGELENS_LIBTIFF_FIND)
#undef PAGELENS_LIBTIFF_FIND
    return all;
}
#else
bool fill(LibTiff& table) {
#define PAGELENS_LIBTIFF_TAKE(name) table.name = &::name;
    PAGELENS_LIBTIFF_FUNCTIONS(PAGELENS_LIBTIFF_TAKE)
#undef PAGELENS_LIBTIFF_TAKE
    return true;
}
#endif

struct Loaded {
    LibTiff table;
    bool ok = false;
};

Loaded load() {
    Loaded loaded;
    loaded.ok = fill(loaded.table);
    if (loaded.ok) {
        // Every file has handlers of its own; these would catch what is said
        // outside any file, on standard error.
        loaded.table.TIFFSetErrorHandler(nullptr);
        loaded.table.TIFFSetWarningHandler(nullptr);
    }
    return loaded;
}

}  // namespace

const LibTiff* libtiff() {
    static const Loaded once = load();
    return once.ok ? &once.table : nullptr;
}

// Libraries opened when first needed instead of linked: by soname, searched
// for as the dynamic linker would, their functions looked up by name.
#pragma once

#include <dlfcn.h>

namespace platform {

// Null when the library cannot be opened.
inline void* openLibrary(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

// Sets function to the library's function of that name; false when it has none.
template <typename Function>
bool findFunction(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace platform

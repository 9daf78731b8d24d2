// The desktop's libraries are opened with dlopen, local to their callers, and never closed.
#include "engine/os/LoadedLibrary.h"

#include <dlfcn.h>

namespace pr {

LoadedLibrary::LoadedLibrary(const char* file) : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_) return;
    const char* reason = dlerror();
    why_ = reason ? reason : "no reason given";
}

void* LoadedLibrary::find(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace pr

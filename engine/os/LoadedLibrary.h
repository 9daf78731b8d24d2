// A shared library opened when a run first needs it and kept for the process: the desktop maps its window, sound and
// network libraries only in runs that use them.
#pragma once

#include <string>

namespace pr {

class LoadedLibrary {
public:
    // Opens FILE (a soname such as "libSDL2-2.0.so.0") now; a failure is kept as why(). The library is never
    // closed, so a copy is only a second name for it.
    explicit LoadedLibrary(const char* file);

    bool loaded() const { return handle_ != nullptr; }
    // The entry point NAME, or null when the library or the name is missing.
    void* find(const char* name) const;
    // Why the library did not open, as the loader said it; empty when it did.
    const std::string& why() const { return why_; }

private:
    void* handle_ = nullptr;
    std::string why_;
};

}  // namespace pr

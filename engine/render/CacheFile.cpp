// Through SafeFile both ways: the temp file beside a cache file is private, unguessable and never a planted link, and
// a FIFO or link in the cache folder is never opened.
#include "engine/render/CacheFile.h"

#include "engine/Log.h"
#include "engine/os/SafeFile.h"

namespace pr {

void CacheFile::write(const std::filesystem::path& target, std::initializer_list<Part> parts) {
    std::string bytes;
    for (const Part& p : parts) bytes.append(static_cast<const char*>(p.data), p.size);
    std::string why;
    // A cache is made again when its file is missing: nothing to wait for the disk for, nothing to report.
    SafeFile::replace(target, bytes, why, SafeFile::Sync::Skip);
}

bool CacheFile::read(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes, const char* cache,
                     const char* again) {
    std::string why;
    switch (SafeFile::read(file, maxBytes, bytes, why, SafeFile::Links::Refuse)) {
        case SafeFile::Read::Done:
            return true;
        case SafeFile::Read::Missing:
            return false;
        case SafeFile::Read::TooBig:
        case SafeFile::Read::Unreadable:
            break;
    }
    debugLog(cache, ": ", file.string(), " ", why, "; ", again);
    return false;
}

}  // namespace pr

// The one way the sprite and font caches put a file down: through SafeFile, so the temp file beside it is private,
// unguessable and never a link someone planted.
#include "engine/render/CacheFileWriter.h"

#include <string>

#include "engine/SafeFile.h"

namespace pr {

void CacheFileWriter::write(const std::filesystem::path& target, std::initializer_list<Part> parts) {
    std::string bytes;
    for (const Part& p : parts) bytes.append(static_cast<const char*>(p.data), p.size);
    std::string why;
    // A cache is painted again when its file is missing: nothing to wait for the disk for, nothing to report.
    SafeFile::replace(target, bytes, why, SafeFile::Sync::Skip);
}

}  // namespace pr

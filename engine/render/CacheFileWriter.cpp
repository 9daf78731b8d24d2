// The one way the sprite and font caches put a file down.
#include "engine/render/CacheFileWriter.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

namespace pr {

void CacheFileWriter::write(const std::filesystem::path& target, std::initializer_list<Part> parts) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::path tmp = target;
    // Threads writing the same file each use a name of their own.
    tmp += ".part" + std::to_string(reinterpret_cast<std::uintptr_t>(&parts));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        for (const Part& p : parts) out.write(static_cast<const char*>(p.data), static_cast<std::streamsize>(p.size));
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    std::filesystem::rename(tmp, target, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}

}  // namespace pr

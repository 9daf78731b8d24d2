// The image goes to a temporary name first and is renamed over the target once complete.
#include "engine/render/PngFile.h"

#include <stb/stb_image_write.h>

#include <system_error>

namespace pr {

bool PngFile::write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                    std::string& error) {
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (width <= 0 || height <= 0 || rgba.size() < bytes) {
        error = "no image to write";
        return false;
    }
    // The back buffer's alpha is not part of the picture.
    std::vector<std::uint8_t> opaque(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(bytes));
    for (std::size_t i = 3; i < bytes; i += 4) opaque[i] = 255;
    std::filesystem::path tmp = file;
    tmp += ".part";
    if (!stbi_write_png(tmp.c_str(), width, height, 4, opaque.data(), width * 4)) {
        error = "cannot write '" + file.string() + "'";
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot write '" + file.string() + "': " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace pr

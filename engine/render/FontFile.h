// The bytes of one TrueType font and stb_truetype's view of them, opened only after the table directory checks out.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

namespace pr {

class FontFile {
public:
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // Null with the reason in ERROR when the file cannot be read or is not a usable TrueType font.
    static std::unique_ptr<FontFile> open(const std::filesystem::path& ttf, std::string& error);

    const stbtt_fontinfo& info() const { return info_; }
    int unitsPerEm() const { return unitsPerEm_; }
    const std::vector<unsigned char>& bytes() const { return bytes_; }

private:
    FontFile() = default;
    std::vector<unsigned char> bytes_;
    stbtt_fontinfo info_{};
    int unitsPerEm_ = 0;
};

}  // namespace pr

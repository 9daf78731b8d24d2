// stb_truetype trusts the offsets it reads, so every table it needs must lie inside the file before it looks.
#include "engine/render/FontFile.h"

#include <cstdint>

#include "engine/os/SafeFile.h"

namespace pr {

namespace {
// The offset table: version, number of tables, then three search hints; a 16-byte record per table follows.
constexpr std::size_t kDirectoryBytes = 12;
constexpr std::size_t kRecordBytes = 16;
// Past the largest fonts there are (whole CJK families are some 20 MB).
constexpr std::size_t kMaxFontBytes = 64 * 1024 * 1024;

std::uint32_t read32(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           b[at + 3];
}

std::uint32_t tag(const char (&t)[5]) {
    return (std::uint32_t(std::uint8_t(t[0])) << 24) | (std::uint32_t(std::uint8_t(t[1])) << 16) |
           (std::uint32_t(std::uint8_t(t[2])) << 8) | std::uint8_t(t[3]);
}

// The length of table TAG, 0 when the file has none; false when the directory or a table runs past the end.
bool tableLength(const std::vector<unsigned char>& b, std::uint32_t wanted, std::uint32_t& length) {
    const std::size_t count = (std::size_t(b[4]) << 8) | b[5];
    if (kDirectoryBytes + count * kRecordBytes > b.size()) return false;
    length = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t r = kDirectoryBytes + i * kRecordBytes;
        const std::uint64_t offset = read32(b, r + 8), size = read32(b, r + 12);
        if (offset + size > b.size()) return false;
        if (read32(b, r) == wanted) length = static_cast<std::uint32_t>(size);
    }
    return true;
}

std::string checkTables(const std::vector<unsigned char>& b) {
    if (b.size() < kDirectoryBytes) return "the file is too short for a font";
    const std::uint32_t version = read32(b, 0);
    if (version != 0x00010000u && version != tag("true") && version != tag("OTTO")) return "not a TrueType font";
    // The smallest sizes are how far into each table stb_truetype reads its fixed fields.
    struct Need {
        const char name[5];
        std::uint32_t minBytes;
    };
    for (const Need& n : {Need{"cmap", 4}, Need{"head", 54}, Need{"hhea", 36}, Need{"hmtx", 4}, Need{"maxp", 6}}) {
        std::uint32_t length = 0;
        if (!tableLength(b, tag(n.name), length)) return "a font table runs past the end of the file";
        if (length < n.minBytes) return std::string("the font has no usable '") + n.name + "' table";
    }
    std::uint32_t glyf = 0, loca = 0, cff = 0;
    tableLength(b, tag("glyf"), glyf);
    tableLength(b, tag("loca"), loca);
    tableLength(b, tag("CFF "), cff);
    if ((glyf == 0 || loca == 0) && cff == 0) return "the font has no glyph outlines";
    return "";
}
}  // namespace

std::unique_ptr<FontFile> FontFile::open(const std::filesystem::path& ttf, std::string& error) {
    std::string bytes, why;
    switch (SafeFile::read(ttf, kMaxFontBytes, bytes, why)) {
        case SafeFile::Read::Done:
            break;
        case SafeFile::Read::Missing:
            error = "cannot open the file";
            return nullptr;
        case SafeFile::Read::TooBig:
        case SafeFile::Read::Unreadable:
            error = "the file " + why;
            return nullptr;
    }
    std::unique_ptr<FontFile> f(new FontFile());
    f->bytes_.assign(bytes.begin(), bytes.end());
    error = checkTables(f->bytes_);
    if (!error.empty()) return nullptr;
    if (!stbtt_InitFont(&f->info_, f->bytes_.data(), 0)) {
        error = "stb_truetype cannot open the font";
        return nullptr;
    }
    f->unitsPerEm_ =
        static_cast<int>((std::uint32_t(f->bytes_[f->info_.head + 18]) << 8) | f->bytes_[f->info_.head + 19]);
    if (f->unitsPerEm_ < 16) {
        error = "the font's units per em are out of range";
        return nullptr;
    }
    return f;
}

}  // namespace pr

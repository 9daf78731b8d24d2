// Files are written to a temporary name and renamed, so a reader sees a whole picture or none.
#include "engine/render/SpriteCache.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/render/CacheFileWriter.h"
#include "engine/render/Fnv.h"

namespace pr {

namespace {
// Changes whenever the painter would paint the same file differently.
constexpr std::uint64_t kPainterVersion = 2;
// The first eight bytes of every cached file, with no closing zero. read() turns away a file that
// starts with anything else.
constexpr char kMagic[8] = {'P', 'R', 'S', 'P', 'R', 'T', '0', '1'};

// The path is a static inside the function, so it is built on first use; the returned reference is
// what setFolder() assigns to.
std::filesystem::path& folder() {
    static std::filesystem::path f;
    return f;
}

std::filesystem::path fileFor(std::uint64_t key) {
    return folder() / (std::to_string(key) + ".rgba");
}

std::size_t bytesFor(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
}  // namespace

void SpriteCache::setFolder(const std::filesystem::path& f) {
    folder() = f;
}

// Hashes the version, the size and then the file's bytes, so one drawing at 64 x 64 and at 128 x
// 128 gets two keys, and an edited drawing gets a new one.
std::uint64_t SpriteCache::keyOf(const std::filesystem::path& file, int width, int height) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Fnv f;
    const std::uint64_t head[3] = {kPainterVersion, static_cast<std::uint64_t>(width),
                                   static_cast<std::uint64_t>(height)};
    f.add(head, sizeof head);
    f.add(content.data(), content.size());
    // 0 means "no key" to read() and write(), so a hash that happens to be 0 becomes 1.
    return f.value == 0 ? 1 : f.value;
}

bool SpriteCache::read(std::uint64_t key, int width, int height, std::vector<std::uint8_t>& rgba) {
    if (key == 0 || folder().empty()) return false;
    std::ifstream in(fileFor(key), std::ios::binary);
    if (!in) return false;
    char magic[sizeof kMagic] = {};
    std::int32_t size[2] = {0, 0};
    in.read(magic, sizeof magic);
    in.read(reinterpret_cast<char*>(size), sizeof size);
    if (!in || std::string(magic, sizeof magic) != std::string(kMagic, sizeof kMagic) || size[0] != width ||
        size[1] != height)
        return false;
    // Pixels land in a local buffer first, so a short file leaves the caller's RGBA untouched.
    std::vector<std::uint8_t> px(bytesFor(width, height));
    in.read(reinterpret_cast<char*>(px.data()), static_cast<std::streamsize>(px.size()));
    if (!in || in.gcount() != static_cast<std::streamsize>(px.size())) return false;
    rgba = std::move(px);
    return true;
}

void SpriteCache::write(std::uint64_t key, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // 64 x 64 needs exactly 16384 bytes; another length would not match what read() expects after
    // the header.
    if (key == 0 || folder().empty() || rgba.size() != bytesFor(width, height)) return;
    const std::int32_t size[2] = {width, height};
    CacheFileWriter::write(fileFor(key), {{kMagic, sizeof kMagic}, {size, sizeof size}, {rgba.data(), rgba.size()}});
}

}  // namespace pr

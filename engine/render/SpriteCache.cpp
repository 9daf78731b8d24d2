// Files are written to a temporary name and renamed, so a reader sees a whole picture or none.
#include "engine/render/SpriteCache.h"

#include <cstring>
#include <string>

#include "engine/os/SafeFile.h"
#include "engine/render/CacheFile.h"
#include "engine/render/Fnv.h"
#include "engine/scene/JsonFile.h"

namespace pr {

namespace {
// Changes whenever the painter would paint the same file differently.
constexpr std::uint64_t kPainterVersion = 2;
constexpr char kMagic[8] = {'P', 'R', 'S', 'P', 'R', 'T', '0', '1'};
// Eight magic bytes and two 32-bit sizes: 16 bytes ahead of the pixels. read and write both depend
// on this layout.
constexpr std::size_t kHeadBytes = sizeof kMagic + 2 * sizeof(std::int32_t);

// The path is built on the first call, so it exists whichever code asks for it first.
std::filesystem::path& folder() {
    static std::filesystem::path f;
    return f;
}

std::filesystem::path fileFor(std::uint64_t key) {
    return folder() / (std::to_string(key) + ".rgba");
}

// Widened before multiplying, so a large picture does not overflow int; 64 x 32 gives 8192 bytes.
std::size_t bytesFor(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
}  // namespace

void SpriteCache::setFolder(const std::filesystem::path& f) {
    folder() = f;
}

std::uint64_t SpriteCache::keyOf(const std::filesystem::path& file, int width, int height) {
    std::string content, why;
    if (SafeFile::read(file, kMaxJsonBytes, content, why) != SafeFile::Read::Done) return 0;
    Fnv f;
    const std::uint64_t head[3] = {kPainterVersion, static_cast<std::uint64_t>(width),
                                   static_cast<std::uint64_t>(height)};
    f.add(head, sizeof head);
    f.add(content.data(), content.size());
    // Zero means "no key" to the other methods, so a hash that happens to be 0 becomes 1.
    return f.value == 0 ? 1 : f.value;
}

std::uint64_t SpriteCache::keyAt(std::uint64_t key, int declaredWidth, int declaredHeight, int width, int height) {
    // At the declared size the key passes through unchanged, so it matches what keyOf returned.
    if (key == 0 || (width == declaredWidth && height == declaredHeight)) return key;
    Fnv f;
    const std::uint64_t sized[3] = {key, static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)};
    f.add(sized, sizeof sized);
    return f.value == 0 ? 1 : f.value;
}

bool SpriteCache::read(std::uint64_t key, int width, int height, std::vector<std::uint8_t>& rgba) {
    if (key == 0 || folder().empty()) return false;
    const std::filesystem::path file = fileFor(key);
    // The head is checked before the pixels are taken; the pixels are read straight into their own buffer.
    std::string head;
    std::vector<std::uint8_t> px;
    if (!CacheFile::readSplit(file, kHeadBytes, bytesFor(width, height), head, px, "Sprite cache",
                              "the picture is painted again"))
        return false;
    std::int32_t size[2] = {0, 0};
    if (head.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) return false;
    // Copied out rather than cast, since the string's bytes need not be aligned for 32-bit
    // integers.
    std::memcpy(size, head.data() + sizeof kMagic, sizeof size);
    // The byte count alone cannot tell shapes apart: 4 x 2 and 2 x 4 both take 32 bytes.
    if (size[0] != width || size[1] != height) return false;
    // The caller's buffer is replaced only after every check has passed; a failed read leaves it
    // as it was.
    rgba = std::move(px);
    return true;
}

void SpriteCache::write(std::uint64_t key, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // A buffer of the wrong length is refused, because the head would then promise a size the
    // pixels do not have.
    if (key == 0 || folder().empty() || rgba.size() != bytesFor(width, height)) return;
    const std::int32_t size[2] = {width, height};
    CacheFile::write(fileFor(key), {{kMagic, sizeof kMagic}, {size, sizeof size}, {rgba.data(), rgba.size()}});
}

}  // namespace pr

// A file is a header (magic, key, payload size and checksum) and the atlas's own encoding, written to a temporary
// name and renamed, so a reader sees a whole file or none; the checksum catches one damaged since.
#include "engine/render/FontCache.h"

#include <cstring>
#include <string>

#include "engine/Log.h"
#include "engine/render/CacheFile.h"
#include "engine/render/Fnv.h"
#include "engine/render/GlyphAtlas.h"

namespace pr {

namespace {
// Changes whenever the baker would bake the same font differently.
constexpr std::uint64_t kBakerVersion = 1;
constexpr char kMagic[8] = {'P', 'R', 'F', 'O', 'N', 'T', '0', '1'};
// Larger than any atlas the baker makes, so a bad size is refused before it is allocated.
constexpr std::uint64_t kMaxPayload = 64ull * 1024 * 1024;
// The magic, then the key, the payload's size and its checksum.
constexpr std::size_t kHeadBytes = sizeof kMagic + 3 * sizeof(std::uint64_t);

std::filesystem::path& folderPath() {
    static std::filesystem::path f;
    return f;
}

std::uint64_t checksum(const std::vector<std::uint8_t>& bytes) {
    Fnv f;
    f.add(bytes.data(), bytes.size());
    return f.value;
}
}  // namespace

void FontCache::setFolder(const std::filesystem::path& f) {
    folderPath() = f;
}

const std::filesystem::path& FontCache::folder() {
    return folderPath();
}

std::uint64_t FontCache::keyOf(const std::vector<unsigned char>& fontBytes, const std::vector<char32_t>& codepoints) {
    Fnv f;
    const float bake[3] = {GlyphAtlas::kEmPixels, float(GlyphAtlas::kPadding), float(GlyphAtlas::kOnEdge)};
    f.add(&kBakerVersion, sizeof kBakerVersion);
    f.add(bake, sizeof bake);
    f.add(codepoints.data(), codepoints.size() * sizeof(char32_t));
    f.add(fontBytes.data(), fontBytes.size());
    return f.value == 0 ? 1 : f.value;
}

std::filesystem::path FontCache::fileFor(std::uint64_t key) {
    return folderPath() / (std::to_string(key) + ".font");
}

bool FontCache::read(std::uint64_t key, GlyphAtlas& atlas) {
    if (folderPath().empty()) return false;
    const std::filesystem::path file = fileFor(key);
    std::string bytes;
    if (!CacheFile::read(file, kHeadBytes + kMaxPayload, bytes, "Font cache", "the font is baked again")) return false;
    std::uint64_t head[3] = {0, 0, 0};
    bool whole = bytes.size() >= kHeadBytes && bytes.compare(0, sizeof kMagic, kMagic, sizeof kMagic) == 0;
    if (whole) {
        std::memcpy(head, bytes.data() + sizeof kMagic, sizeof head);
        const std::vector<std::uint8_t> payload(bytes.begin() + kHeadBytes, bytes.end());
        whole = head[0] == key && head[1] == payload.size() && checksum(payload) == head[2] && atlas.decode(payload);
    }
    if (!whole) debugLog("Font cache: ", file.string(), " is damaged; the font is baked again");
    return whole;
}

void FontCache::write(std::uint64_t key, const GlyphAtlas& atlas) {
    if (folderPath().empty()) return;
    const std::vector<std::uint8_t> payload = atlas.encode();
    const std::uint64_t head[3] = {key, payload.size(), checksum(payload)};
    CacheFile::write(fileFor(key), {{kMagic, sizeof kMagic}, {head, sizeof head}, {payload.data(), payload.size()}});
}

}  // namespace pr

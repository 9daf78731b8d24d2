// Marker by marker, as stb_image reads them: junk and fill bytes are skipped, a segment ends where its length says,
// a scan's coded data runs to the first marker that is not a restart, and bytes past the end read as 0. This walk
// sees every table and scan in the file, also those the decoder would never reach; the coded data is then read bit
// by bit by JpegScanWalk.
#include "engine/shared/JpegPrecheck.h"

#include <cstddef>
#include <cstdint>

#include "engine/shared/JpegScanWalk.h"

namespace pr {

namespace {
constexpr int kMaxCodes = 256;
constexpr std::uint8_t kMarker = 0xff;
constexpr std::uint8_t kHuffmanTables = 0xc4;
constexpr std::uint8_t kStartOfScan = 0xda;
constexpr std::uint8_t kEndOfImage = 0xd9;

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    int at(std::size_t i) const { return i < bytes_.size() ? static_cast<std::uint8_t>(bytes_[i]) : 0; }
    int be16(std::size_t i) const { return (at(i) << 8) | at(i + 1); }
    std::size_t size() const { return bytes_.size(); }

private:
    const std::string& bytes_;
};

bool standalone(int m) {
    return m == 0x00 || m == 0x01 || (m >= 0xd0 && m <= 0xd8);
}

// The tables of the segment whose length field is at AT, each checked before the decoder would build it.
bool segmentFits(const Reader& r, std::size_t at) {
    long left = r.be16(at) - 2;
    std::size_t p = at + 2;
    while (left > 0) {
        const int q = r.at(p);
        // The decoder stops at a bad class or slot before it builds anything.
        if ((q >> 4) > 1 || (q & 15) > 3) return true;
        int codes = 0;
        for (int i = 1; i <= 16; ++i) codes += r.at(p + static_cast<std::size_t>(i));
        if (codes > kMaxCodes) return false;
        p += 17 + static_cast<std::size_t>(codes);
        left -= 17 + codes;
        if (p > r.size()) return true;
    }
    return true;
}

// Past a scan's coded data: the position of the next marker's first byte.
std::size_t pastCodedData(const Reader& r, std::size_t p) {
    for (; p < r.size(); ++p) {
        if (r.at(p) != kMarker || p + 1 >= r.size()) continue;
        const int next = r.at(p + 1);
        if (next != 0x00 && !(next >= 0xd0 && next <= 0xd7) && next != kMarker) return p;
    }
    return p;
}
}  // namespace

std::string JpegPrecheck::refusal(const std::string& bytes, const std::function<void()>& poll) {
    const Reader r(bytes);
    std::size_t p = 2;
    int scans = 0;
    while (p < r.size()) {
        if (r.at(p) != kMarker) {
            ++p;
            continue;
        }
        while (p < r.size() && r.at(p) == kMarker) ++p;
        if (p >= r.size()) break;
        const int m = r.at(p++);
        if (m == kEndOfImage) break;
        if (standalone(m)) continue;
        if (m == kHuffmanTables && !segmentFits(r, p)) return "a JPEG Huffman table with over 256 codes";
        if (m == kStartOfScan && ++scans > kMaxScans)
            return "a JPEG of over " + std::to_string(kMaxScans) + " scans, more than any encoder writes";
        const int length = r.be16(p);
        p += static_cast<std::size_t>(length < 2 ? 2 : length);
        if (m == kStartOfScan) p = pastCodedData(r, p);
    }
    return JpegScanWalk::fault(bytes, poll);
}

}  // namespace pr

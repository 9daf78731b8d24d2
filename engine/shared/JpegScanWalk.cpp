// The walk keeps stb_image's own state for the coded data (the 32-bit buffer, its count of bits, the marker that
// stopped it, the run of empty blocks) and takes the same steps at the same points, so it ends each scan on the same
// byte. Its tables are built the same way, including the shortcut table for small AC values, which takes its bits
// without checking that they are there. Of the coefficients it keeps only which ones are set (a progressive file's
// refinement scans read a bit for each of those).
#include "engine/shared/JpegScanWalk.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pr {

namespace {

constexpr int kFastBits = 9;
constexpr int kNoMarker = 0xff;
constexpr int kMaxCodes = 256;
// Past 63 (runs in a damaged block) stb_image stays on the last coefficient.
constexpr std::array<std::uint8_t, 64 + 15> kZigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13,
    6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31,
    39, 46, 53, 60, 61, 54, 47, 55, 62, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63};
constexpr int kPollEveryBlocks = 4096;
// The DC level of an 8-bit picture stays within 1024 either way; 2047 is the most a difference of the largest 8-bit
// category reaches. The decoder multiplies it by a quantizer of up to 65535 in an int, so a sum of differences with
// no bound overflows.
constexpr int kMaxDc = 2047;

// The bytes as the decoder reads them: 0 at and past the end.
class Stream {
public:
    explicit Stream(const std::string& bytes) : bytes_(bytes) {}
    int get8() { return at_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[at_++]) : 0; }
    int get16() {
        const int high = get8();
        return (high << 8) | get8();
    }
    void skip(int n) { at_ += std::min(static_cast<std::size_t>(n), bytes_.size() - at_); }
    bool atEnd() const { return at_ >= bytes_.size(); }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

// A Huffman table as stb_image builds it; all zero until defined, which the decoder reads as a code of no bits for
// the value 0.
struct Table {
    std::array<std::uint8_t, 1 << kFastBits> fast{};
    std::array<std::uint16_t, kMaxCodes> code{};
    std::array<std::uint8_t, kMaxCodes> values{};
    std::array<std::uint8_t, kMaxCodes + 1> size{};
    std::array<std::uint32_t, 18> maxcode{};
    std::array<int, 17> delta{};
    // AC tables only: a short code and its value bits in one look-up.
    std::array<std::int16_t, 1 << kFastBits> fastAc{};

    // False where the decoder refuses the code lengths.
    bool build(const std::array<int, 16>& count) {
        int k = 0;
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < count[static_cast<std::size_t>(i)]; ++j)
                size[at(k++)] = static_cast<std::uint8_t>(i + 1);
        size[at(k)] = 0;
        unsigned next = 0;
        k = 0;
        for (int j = 1; j <= 16; ++j) {
            delta[at(j)] = k - static_cast<int>(next);
            if (size[at(k)] == j) {
                while (size[at(k)] == j) code[at(k++)] = static_cast<std::uint16_t>(next++);
                if (next - 1 >= (1u << j)) return false;
            }
            maxcode[at(j)] = next << (16 - j);
            next <<= 1;
        }
        maxcode[17] = 0xffffffff;
        fast.fill(255);
        for (int i = 0; i < k; ++i) {
            const int s = size[at(i)];
            if (s > kFastBits) continue;
            const int c = code[at(i)] << (kFastBits - s);
            for (int j = 0; j < (1 << (kFastBits - s)); ++j) fast[at(c + j)] = static_cast<std::uint8_t>(i);
        }
        return true;
    }

    void buildFastAc() {
        for (int i = 0; i < (1 << kFastBits); ++i) {
            const int symbol = fast[at(i)];
            fastAc[at(i)] = 0;
            if (symbol == 255) continue;
            const int rs = values[at(symbol)];
            const int run = (rs >> 4) & 15, magbits = rs & 15, len = size[at(symbol)];
            if (!magbits || len + magbits > kFastBits) continue;
            int k = ((i << len) & ((1 << kFastBits) - 1)) >> (kFastBits - magbits);
            if (k < (1 << (magbits - 1))) k -= (1 << magbits) - 1;
            if (k >= -128 && k <= 127) fastAc[at(i)] = static_cast<std::int16_t>(k * 256 + run * 16 + len + magbits);
        }
    }

private:
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }
};

struct Component {
    int id = 0, h = 1, v = 1, hd = 0, ha = 0;
    // The DC value of the last block, as the decoder sums the differences.
    int dc = 0;
    // Pixels and blocks as the decoder counts them.
    int x = 0, y = 0, coeffW = 0;
    // Progressive files: per block, which coefficients are set.
    std::vector<std::uint64_t> seen;
};

// How one step of the walk ends: on, the decoder stops with an error, the coded data ran out, or a DC value left the
// range of an 8-bit picture.
enum class Step { kOn, kDecoderStops, kShort, kDcOutOfRange };

class Walk {
public:
    Walk(const std::string& bytes, const std::function<void()>& poll) : s_(bytes), poll_(poll) {}

    // As JpegScanWalk::fault.
    std::string run() {
        if (getMarker() != 0xd8) return "";
        int m = getMarker();
        while (!(m == 0xc0 || m == 0xc1 || m == 0xc2)) {
            if (!processMarker(m)) return unsafeTables();
            m = getMarker();
            while (m == kNoMarker) {
                if (s_.atEnd()) return "";
                m = getMarker();
            }
        }
        progressive_ = m == 0xc2;
        if (!frameHeader()) return "";
        for (m = getMarker(); m != 0xd9; m = getMarker()) {
            if (m == 0xda) {
                if (!scanHeader()) return "";
                const Step step = scan();
                if (step == Step::kShort) return "a JPEG scan whose coded data ends inside a block";
                if (step == Step::kDcOutOfRange) return "a JPEG whose DC values leave the range of 8-bit samples";
                if (step == Step::kDecoderStops) return "";
                // Bytes the blocks did not need are skipped up to the byte after the next 0xff.
                if (marker_ == kNoMarker)
                    while (!s_.atEnd())
                        if (s_.get8() == 0xff) {
                            marker_ = s_.get8();
                            break;
                        }
            } else if (m == 0xdc) {
                const int length = s_.get16();
                const int lines = s_.get16();
                if (length != 4 || lines != height_) return "";
            } else if (!processMarker(m)) {
                return unsafeTables();
            }
        }
        return "";
    }

private:
    Stream s_;
    const std::function<void()>& poll_;
    std::array<Table, 4> dc_{}, ac_{};
    std::array<Component, 4> comp_{};
    bool progressive_ = false, unsafe_ = false;
    int width_ = 0, height_ = 0, count_ = 0, mcuX_ = 0, mcuY_ = 0, restartInterval_ = 0;
    int scanCount_ = 0, bandFirst_ = 0, bandLast_ = 0, succHigh_ = 0, succLow_ = 0;
    std::array<int, 4> order_{};
    std::uint64_t band_ = 0;
    std::uint32_t buffer_ = 0;
    int bits_ = 0, marker_ = kNoMarker, todo_ = 0, eobRun_ = 0, blocks_ = 0;
    bool noMore_ = false;

    std::string unsafeTables() const { return unsafe_ ? "a JPEG Huffman table with over 256 codes" : ""; }

    int getMarker() {
        if (marker_ != kNoMarker) {
            const int x = marker_;
            marker_ = kNoMarker;
            return x;
        }
        int x = s_.get8();
        if (x != 0xff) return kNoMarker;
        while (x == 0xff) x = s_.get8();
        return x;
    }

    // False where the decoder stops with an error.
    bool processMarker(int m) {
        if (m == 0xdd) {
            if (s_.get16() != 4) return false;
            restartInterval_ = s_.get16();
            return true;
        }
        if (m == 0xdb) {
            int left = s_.get16() - 2;
            while (left > 0) {
                const int q = s_.get8();
                if ((q >> 4) > 1 || (q & 15) > 3) return false;
                const bool sixteen = (q >> 4) != 0;
                s_.skip(sixteen ? 128 : 64);
                left -= sixteen ? 129 : 65;
            }
            return left == 0;
        }
        if (m == 0xc4) return huffmanTables();
        if ((m >= 0xe0 && m <= 0xef) || m == 0xfe) {
            const int length = s_.get16();
            if (length < 2) return false;
            s_.skip(length - 2);
            return true;
        }
        return false;
    }

    bool huffmanTables() {
        int left = s_.get16() - 2;
        while (left > 0) {
            const int q = s_.get8();
            const int kind = q >> 4, slot = q & 15;
            if (kind > 1 || slot > 3) return false;
            std::array<int, 16> count{};
            int codes = 0;
            for (int& c : count) codes += c = s_.get8();
            // JpegPrecheck refuses such a table first; the decoder would build it past its arrays.
            if (codes > kMaxCodes) {
                unsafe_ = true;
                return false;
            }
            left -= 17;
            Table& t = kind == 0 ? dc_[static_cast<std::size_t>(slot)] : ac_[static_cast<std::size_t>(slot)];
            if (!t.build(count)) return false;
            for (int i = 0; i < codes; ++i)
                t.values[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(s_.get8());
            if (kind != 0) t.buildFastAc();
            left -= codes;
        }
        return left == 0;
    }

    bool frameHeader() {
        const int length = s_.get16();
        if (length < 11 || s_.get8() != 8) return false;
        height_ = s_.get16();
        width_ = s_.get16();
        if (height_ == 0 || width_ == 0 || height_ > 4096 || width_ > 4096) return false;
        count_ = s_.get8();
        if ((count_ != 1 && count_ != 3 && count_ != 4) || length != 8 + 3 * count_) return false;
        int hMax = 1, vMax = 1;
        for (int i = 0; i < count_; ++i) {
            Component& c = comp_[static_cast<std::size_t>(i)];
            c.id = s_.get8();
            const int q = s_.get8();
            c.h = q >> 4;
            c.v = q & 15;
            if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || s_.get8() > 3) return false;
            hMax = std::max(hMax, c.h);
            vMax = std::max(vMax, c.v);
        }
        mcuX_ = (width_ + hMax * 8 - 1) / (hMax * 8);
        mcuY_ = (height_ + vMax * 8 - 1) / (vMax * 8);
        for (int i = 0; i < count_; ++i) {
            Component& c = comp_[static_cast<std::size_t>(i)];
            if (hMax % c.h != 0 || vMax % c.v != 0) return false;
            c.x = (width_ * c.h + hMax - 1) / hMax;
            c.y = (height_ * c.v + vMax - 1) / vMax;
            c.coeffW = mcuX_ * c.h;
            if (progressive_)
                c.seen.assign(static_cast<std::size_t>(c.coeffW) * static_cast<std::size_t>(mcuY_ * c.v), 0);
        }
        return true;
    }

    bool scanHeader() {
        const int length = s_.get16();
        scanCount_ = s_.get8();
        if (scanCount_ < 1 || scanCount_ > 4 || scanCount_ > count_ || length != 6 + 2 * scanCount_) return false;
        for (int i = 0; i < scanCount_; ++i) {
            const int id = s_.get8();
            const int q = s_.get8();
            int which = 0;
            while (which < count_ && comp_[static_cast<std::size_t>(which)].id != id) ++which;
            if (which == count_) return false;
            Component& c = comp_[static_cast<std::size_t>(which)];
            c.hd = q >> 4;
            c.ha = q & 15;
            if (c.hd > 3 || c.ha > 3) return false;
            order_[static_cast<std::size_t>(i)] = which;
        }
        bandFirst_ = s_.get8();
        bandLast_ = s_.get8();
        const int a = s_.get8();
        succHigh_ = a >> 4;
        succLow_ = a & 15;
        if (progressive_) {
            if (bandFirst_ > 63 || bandLast_ > 63 || bandFirst_ > bandLast_ || succHigh_ > 13 || succLow_ > 13)
                return false;
        } else {
            if (bandFirst_ != 0 || succHigh_ != 0 || succLow_ != 0) return false;
            bandLast_ = 63;
        }
        band_ = 0;
        for (int k = bandFirst_; k <= bandLast_; ++k) band_ |= std::uint64_t{1} << kZigzag[static_cast<std::size_t>(k)];
        return true;
    }

    void reset() {
        bits_ = 0;
        buffer_ = 0;
        noMore_ = false;
        marker_ = kNoMarker;
        todo_ = restartInterval_ ? restartInterval_ : 0x7fffffff;
        eobRun_ = 0;
        for (Component& c : comp_) c.dc = 0;
    }

    // The block's DC value from its difference, as the decoder sums them.
    static Step addDc(Component& c, int difference) {
        c.dc += difference;
        return c.dc < -kMaxDc || c.dc > kMaxDc ? Step::kDcOutOfRange : Step::kOn;
    }

    // Fills the buffer to more than 24 bits, or stops at a marker; after one, zeros.
    void grow() {
        assert(bits_ >= 0 && "the walk stops before the buffer runs dry");
        do {
            unsigned b = noMore_ ? 0 : static_cast<unsigned>(s_.get8());
            if (b == 0xff) {
                int c = s_.get8();
                while (c == 0xff) c = s_.get8();
                if (c != 0) {
                    marker_ = c;
                    noMore_ = true;
                    return;
                }
            }
            buffer_ |= b << (24 - bits_);
            bits_ += 8;
        } while (bits_ <= 24);
    }

    // Drops N bits (at most 16); false when the buffer did not hold them.
    bool drop(int n) {
        buffer_ <<= n;
        bits_ -= n;
        return bits_ >= 0;
    }

    // The next Huffman value, or -1 where the decoder stops with an error.
    int decode(const Table& h) {
        if (bits_ < 16) grow();
        int k = h.fast[buffer_ >> (32 - kFastBits)];
        if (k < 255) {
            const int s = h.size[static_cast<std::size_t>(k)];
            if (s > bits_) return -1;
            drop(s);
            return h.values[static_cast<std::size_t>(k)];
        }
        const std::uint32_t top = buffer_ >> 16;
        for (k = kFastBits + 1; top >= h.maxcode[static_cast<std::size_t>(k)]; ++k) {
        }
        if (k == 17 || k > bits_) return -1;
        const int c = static_cast<int>(buffer_ >> (32 - k)) + h.delta[static_cast<std::size_t>(k)];
        drop(k);
        return h.values[static_cast<std::size_t>(c)];
    }

    // N bits (1 to 15) as a number; false when they are not there.
    bool take(int n, int& raw) {
        if (bits_ < n) grow();
        raw = static_cast<int>(buffer_ >> (32 - n));
        return drop(n);
    }

    // N value bits, sign-extended as the decoder does.
    bool receive(int n, int& value) {
        if (bits_ < n) grow();
        const bool positive = (buffer_ >> 31) != 0;
        value = static_cast<int>(buffer_ >> (32 - n));
        if (!positive) value -= (1 << n) - 1;
        return drop(n);
    }

    // N single bits as the decoder reads them one by one: it refills only once it has none.
    bool skipBits(int n) {
        while (n > 0) {
            if (bits_ < 1) grow();
            if (bits_ < 1) return false;
            const int t = std::min({bits_, n, 16});
            drop(t);
            n -= t;
        }
        return true;
    }

    // The value bits of a short code taken in one go, as the decoder does without checking.
    bool fastAc(int r, int& k) {
        k += (r >> 4) & 15;
        return drop(r & 15);
    }

    static void place(std::uint64_t& seen, int k, int value) {
        const std::uint64_t bit = std::uint64_t{1} << kZigzag[static_cast<std::size_t>(k)];
        seen = static_cast<std::uint16_t>(value) != 0 ? seen | bit : seen & ~bit;
    }

    Step baselineBlock(Component& c) {
        const Table& dc = dc_[static_cast<std::size_t>(c.hd)];
        const Table& ac = ac_[static_cast<std::size_t>(c.ha)];
        if (bits_ < 16) grow();
        const int t = decode(dc);
        if (t < 0 || t > 15) return Step::kDecoderStops;
        int value = 0;
        if (t && !receive(t, value)) return Step::kShort;
        if (addDc(c, value) != Step::kOn) return Step::kDcOutOfRange;
        int k = 1;
        do {
            if (bits_ < 16) grow();
            const int r = ac.fastAc[buffer_ >> (32 - kFastBits)];
            if (r) {
                if (!fastAc(r, k)) return Step::kShort;
                ++k;
                continue;
            }
            const int rs = decode(ac);
            if (rs < 0) return Step::kDecoderStops;
            if ((rs & 15) == 0) {
                if (rs != 0xf0) break;
                k += 16;
            } else {
                k += (rs >> 4) + 1;
                if (!receive(rs & 15, value)) return Step::kShort;
            }
        } while (k < 64);
        return Step::kOn;
    }

    Step dcBlock(Component& c, std::uint64_t& seen) {
        if (bandLast_ != 0) return Step::kDecoderStops;
        if (bits_ < 16) grow();
        if (succHigh_ != 0) return skipBits(1) ? Step::kOn : Step::kShort;
        seen = 0;
        const int t = decode(dc_[static_cast<std::size_t>(c.hd)]);
        if (t < 0 || t > 15) return Step::kDecoderStops;
        int value = 0;
        if (t && !receive(t, value)) return Step::kShort;
        return addDc(c, value);
    }

    // The run of empty blocks after an end-of-band code of run R.
    bool endOfBands(int r, int first) {
        eobRun_ = first;
        int extra = 0;
        if (r && !take(r, extra)) return false;
        eobRun_ += extra;
        return true;
    }

    Step acFirstBlock(const Component& c, std::uint64_t& seen) {
        const Table& ac = ac_[static_cast<std::size_t>(c.ha)];
        if (eobRun_) {
            --eobRun_;
            return Step::kOn;
        }
        int k = bandFirst_;
        do {
            if (bits_ < 16) grow();
            const int r = ac.fastAc[buffer_ >> (32 - kFastBits)];
            if (r) {
                if (!fastAc(r, k)) return Step::kShort;
                place(seen, k++, (r >> 8) * (1 << succLow_));
                continue;
            }
            const int rs = decode(ac);
            if (rs < 0) return Step::kDecoderStops;
            const int s = rs & 15, run = rs >> 4;
            if (s == 0) {
                if (run < 15) {
                    if (!endOfBands(run, 1 << run)) return Step::kShort;
                    --eobRun_;
                    break;
                }
                k += 16;
            } else {
                k += run;
                int value = 0;
                if (!receive(s, value)) return Step::kShort;
                place(seen, k++, value * (1 << succLow_));
            }
        } while (k <= bandLast_);
        return Step::kOn;
    }

    Step acRefineBlock(const Component& c, std::uint64_t& seen) {
        if (eobRun_) {
            --eobRun_;
            return skipBits(std::popcount(seen & band_)) ? Step::kOn : Step::kShort;
        }
        const Table& ac = ac_[static_cast<std::size_t>(c.ha)];
        int k = bandFirst_;
        do {
            const int rs = decode(ac);
            if (rs < 0) return Step::kDecoderStops;
            const int s = rs & 15;
            int run = rs >> 4;
            if (s == 0) {
                if (run < 15) {
                    if (!endOfBands(run, (1 << run) - 1)) return Step::kShort;
                    run = 64;
                }
            } else if (s != 1) {
                return Step::kDecoderStops;
            } else if (!skipBits(1)) {
                return Step::kShort;
            }
            while (k <= bandLast_) {
                const int z = kZigzag[static_cast<std::size_t>(k++)];
                if (seen >> z & 1) {
                    if (!skipBits(1)) return Step::kShort;
                } else if (run == 0) {
                    if (s) seen |= std::uint64_t{1} << z;
                    break;
                } else {
                    --run;
                }
            }
        } while (k <= bandLast_);
        return Step::kOn;
    }

    Step progressiveBlock(Component& c, std::uint64_t& seen) {
        if (bandFirst_ == 0) return dcBlock(c, seen);
        return succHigh_ == 0 ? acFirstBlock(c, seen) : acRefineBlock(c, seen);
    }

    // After each unit of the restart interval: on at a restart marker, else the scan is over.
    bool restartGoesOn() {
        if (--todo_ > 0) return true;
        if (bits_ < 24) grow();
        if (marker_ < 0xd0 || marker_ > 0xd7) return false;
        reset();
        return true;
    }

    void counted() {
        if (++blocks_ % kPollEveryBlocks == 0) poll_();
    }

    Step scan() {
        reset();
        if (scanCount_ == 1) {
            Component& c = comp_[static_cast<std::size_t>(order_[0])];
            const int w = (c.x + 7) >> 3, h = (c.y + 7) >> 3;
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    const Step step = progressive_ ? progressiveBlock(c, c.seen[block(c, i, j)]) : baselineBlock(c);
                    if (step != Step::kOn) return step;
                    counted();
                    if (!restartGoesOn()) return Step::kOn;
                }
            return Step::kOn;
        }
        for (int j = 0; j < mcuY_; ++j)
            for (int i = 0; i < mcuX_; ++i) {
                for (int n = 0; n < scanCount_; ++n) {
                    Component& c = comp_[static_cast<std::size_t>(order_[static_cast<std::size_t>(n)])];
                    for (int y = 0; y < c.v; ++y)
                        for (int x = 0; x < c.h; ++x) {
                            const Step step = progressive_ ? dcBlock(c, c.seen[block(c, i * c.h + x, j * c.v + y)])
                                                           : baselineBlock(c);
                            if (step != Step::kOn) return step;
                            counted();
                        }
                }
                if (!restartGoesOn()) return Step::kOn;
            }
        return Step::kOn;
    }

    static std::size_t block(const Component& c, int x, int y) {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(c.coeffW);
    }
};

}  // namespace

std::string JpegScanWalk::fault(const std::string& bytes, const std::function<void()>& poll) {
    return Walk(bytes, poll).run();
}

}  // namespace pr

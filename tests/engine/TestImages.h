// PNG and JPEG files made in memory for the image tests: the top rows red, the bottom rows blue, the top-left pixel
// white; and progressive JPEGs written here, real ones and one made to cost the decoder a pass per empty scan.
#pragma once

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace pr::test {

struct TestImages {
    using Pixels = std::vector<std::uint8_t>;

    // W x H pixels of CHANNELS (3 or 4); with 4, the bottom rows are half see-through.
    static Pixels picture(int w, int h, int channels) {
        Pixels px(static_cast<std::size_t>(w) * h * channels, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * channels];
                const bool top = y < h / 2;
                p[0] = top ? 250 : 0;
                p[2] = top ? 0 : 250;
                if (channels == 4) p[3] = top ? 255 : 128;
                if (x == 0 && y == 0)
                    for (int c = 0; c < channels; ++c) p[c] = 255;
            }
        return px;
    }
    static std::string png(int w, int h, int channels) { return png(w, h, channels, picture(w, h, channels)); }
    // PX as a PNG file of W x H pixels of CHANNELS.
    static std::string png(int w, int h, int channels, const Pixels& px) {
        std::string out;
        stbi_write_png_to_func(append, &out, w, h, channels, px.data(), w * channels);
        return out;
    }
    static std::string jpeg(int w, int h) {
        std::string out;
        const Pixels px = picture(w, h, 3);
        stbi_write_jpg_to_func(append, &out, w, h, 3, px.data(), 95);
        return out;
    }
    static std::string bmp(int w, int h) {
        std::string out;
        const Pixels px = picture(w, h, 3);
        stbi_write_bmp_to_func(append, &out, w, h, 3, px.data());
        return out;
    }

    // A progressive JPEG of W x H pixels in libjpeg's ten scans for colour (successive approximation included), every
    // component at full size: the picture as flat 8 x 8 blocks, with the first DETAIL coefficients of each block set
    // to seeded noise (0: none). Its tables give every value an 8-bit code. RESTART (0: none) puts a restart marker
    // after each that many blocks (all components' for the DC scans).
    static std::string progressiveJpeg(int w, int h, int detail, int restart = 0) {
        const int bw = (w + 7) / 8, bh = (h + 7) / 8;
        const Pixels px = picture(w, h, 3);
        // The level of component C in block (X, Y) at zigzag position K, before any point transform.
        auto coefficient = [&](int c, int x, int y, int k) {
            if (k == 0) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(std::min(y * 8 + 4, h - 1)) * w +
                                             static_cast<std::size_t>(std::min(x * 8 + 4, w - 1))) *
                                            3];
                const double r = p[0], g = p[1], b = p[2];
                const double level = c == 0   ? 0.299 * r + 0.587 * g + 0.114 * b
                                     : c == 1 ? -0.1687 * r - 0.3313 * g + 0.5 * b + 128
                                              : 0.5 * r - 0.4187 * g - 0.0813 * b + 128;
                return static_cast<int>(8 * (level - 128));
            }
            if (k > detail) return 0;
            std::uint32_t v =
                static_cast<std::uint32_t>((c * 4099 + y) * 8191 + x) * 64u + static_cast<std::uint32_t>(k);
            v ^= v >> 16;
            v *= 0x7feb352du;
            v ^= v >> 15;
            v *= 0x846ca68bu;
            v ^= v >> 16;
            return static_cast<int>(v % 61) - 30;
        };
        std::string out("\xff\xd8", 2);
        segment(out, 0xdb, std::string(1, '\0') + std::string(64, '\1'));
        std::string frame{'\x08',
                          static_cast<char>(h >> 8),
                          static_cast<char>(h & 0xff),
                          static_cast<char>(w >> 8),
                          static_cast<char>(w & 0xff),
                          '\x03'};
        for (char id = 1; id <= 3; ++id) frame += std::string{id, '\x11', '\0'};
        segment(out, 0xc2, frame);
        // One table for both kinds: 255 codes of 8 bits, code N for the value N.
        std::string table(16, '\0');
        table[7] = static_cast<char>(255);
        for (int v = 0; v < 255; ++v) table += static_cast<char>(v);
        segment(out, 0xc4, '\x00' + table + '\x10' + table);
        if (restart)
            segment(out, 0xdd, std::string{static_cast<char>(restart >> 8), static_cast<char>(restart & 0xff)});
        struct Scan {
            std::vector<int> components;
            int ss, se, ah, al;
        };
        const std::vector<Scan> scans = {{{0, 1, 2}, 0, 0, 0, 1}, {{0}, 1, 5, 0, 2},  {{2}, 1, 63, 0, 1},
                                         {{1}, 1, 63, 0, 1},      {{0}, 6, 63, 0, 2}, {{0}, 1, 63, 2, 1},
                                         {{0, 1, 2}, 0, 0, 1, 0}, {{2}, 1, 63, 1, 0}, {{1}, 1, 63, 1, 0},
                                         {{0}, 1, 63, 1, 0}};
        for (const Scan& scan : scans) {
            std::string head{static_cast<char>(scan.components.size())};
            for (int c : scan.components) head += std::string{static_cast<char>(c + 1), '\0'};
            head += std::string{static_cast<char>(scan.ss), static_cast<char>(scan.se),
                                static_cast<char>(scan.ah << 4 | scan.al)};
            segment(out, 0xda, head);
            Bits bits{out};
            std::vector<int> previous(3, 0);
            int units = 0;
            // Between units: the bits so far closed by a restart marker, the DC values counted afresh.
            auto unitDone = [&] {
                if (!restart || ++units % restart != 0 || units == bw * bh) return;
                bits.flush();
                out += std::string{'\xff', static_cast<char>(0xd0 + (units / restart - 1) % 8)};
                previous.assign(3, 0);
            };
            if (scan.ss == 0) {
                for (int y = 0; y < bh; ++y)
                    for (int x = 0; x < bw; ++x, unitDone())
                        for (int c : scan.components) {
                            const int dc = coefficient(c, x, y, 0) >> scan.al;
                            if (scan.ah) {
                                bits.put(static_cast<std::uint32_t>(dc & 1), 1);
                                continue;
                            }
                            bits.value(8, 0, dc - previous[static_cast<std::size_t>(c)]);
                            previous[static_cast<std::size_t>(c)] = dc;
                        }
            } else {
                for (int y = 0; y < bh; ++y)
                    for (int x = 0; x < bw; ++x, unitDone()) {
                        std::vector<int> band;
                        for (int k = scan.ss; k <= scan.se; ++k)
                            band.push_back(coefficient(scan.components[0], x, y, k));
                        scan.ah ? bits.refineBand(band, scan.al) : bits.firstBand(band, scan.al);
                    }
            }
            bits.flush();
        }
        return out + "\xff\xd9";
    }

    // A progressive JPEG of 4096 x 4096 grey pixels in SCANS scans (the first for the DC values, the others for every
    // AC value) that hold no coded data: the decoder still passes over every block in each.
    static std::string progressiveBomb(int scans) {
        std::string out("\xff\xd8", 2);
        segment(out, 0xdb, std::string(1, '\0') + std::string(64, '\1'));
        segment(out, 0xc2, std::string("\x08\x10\x00\x10\x00\x01\x01\x11\x00", 9));
        // One code each: the DC difference 0, and a run of 2^14 or more empty blocks.
        segment(
            out, 0xc4,
            std::string("\x00\x01", 2) + std::string(15, '\0') + '\x00' + "\x10\x01" + std::string(15, '\0') + '\xe0');
        segment(out, 0xda, std::string("\x01\x01\x00\x00\x00\x00", 6));
        const std::string ac("\xff\xda\x00\x08\x01\x01\x00\x01\x3f\x00", 10);
        out.reserve(out.size() + static_cast<std::size_t>(scans) * ac.size() + 2);
        for (int i = 1; i < scans; ++i) out += ac;
        return out + "\xff\xd9";
    }

    // A progressive JPEG of 4096 x 4096 grey pixels in SCANS scans of at most one byte of coded data, read on as zero
    // bits: one for the DC values, one setting every AC value, then refinements that read a bit for each of them.
    static std::string refinementBomb(int scans) {
        std::string out("\xff\xd8", 2);
        segment(out, 0xdb, std::string(1, '\0') + std::string(64, '\1'));
        segment(out, 0xc2, std::string("\x08\x10\x00\x10\x00\x01\x01\x11\x00", 9));
        // One code each: the DC difference 0; the AC value -1; a run of 2^14 or more blocks.
        const std::string one = std::string("\x01", 1) + std::string(15, '\0');
        segment(out, 0xc4, '\x00' + one + '\x00' + '\x10' + one + '\x01' + '\x11' + one + '\xe0');
        segment(out, 0xda, std::string("\x01\x01\x00\x00\x00\x00", 6));
        segment(out, 0xda, std::string("\x01\x01\x00\x01\x3f\x01", 6));
        out += '\0';
        for (int i = 2; i < scans; ++i) {
            segment(out, 0xda, std::string("\x01\x01\x01\x01\x3f\x10", 6));
            out += '\0';
        }
        return out + "\xff\xd9";
    }

private:
    // A JPEG's coded data, most significant bit first, a 0 after each 0xff byte; every symbol's code is its 8 bits.
    struct Bits {
        std::string& out;
        std::uint32_t acc = 0;
        int count = 0;
        void put(std::uint32_t v, int n) {
            for (int i = n - 1; i >= 0; --i) {
                acc = acc << 1 | ((v >> i) & 1);
                if (++count < 8) continue;
                out += static_cast<char>(acc);
                if (acc == 0xff) out += '\0';
                acc = 0;
                count = 0;
            }
        }
        // The symbol (RUN, size of V), then V's bits.
        void value(int symbolBits, int run, int v) {
            int size = 0;
            while ((std::abs(v) >> size) != 0) ++size;
            put(static_cast<std::uint32_t>(run << 4 | size), symbolBits);
            put(static_cast<std::uint32_t>(v < 0 ? v + (1 << size) - 1 : v), size);
        }
        void firstBand(const std::vector<int>& band, int al) {
            int run = 0;
            for (int c : band) {
                const int v = c < 0 ? -(-c >> al) : c >> al;
                if (v == 0) {
                    ++run;
                    continue;
                }
                for (; run > 15; run -= 16) put(0xf0, 8);
                value(8, run, v);
                run = 0;
            }
            if (run > 0) put(0x00, 8);
        }
        // A refinement of one bit: values that turn non-zero at it (with their sign), and a correction bit for each
        // value that already was, kept back until the code it follows.
        void refineBand(const std::vector<int>& band, int al) {
            int last = -1;
            for (std::size_t k = 0; k < band.size(); ++k)
                if ((std::abs(band[k]) >> al) == 1) last = static_cast<int>(k);
            int run = 0;
            std::vector<int> held;
            auto release = [&] {
                for (int b : held) put(static_cast<std::uint32_t>(b), 1);
                held.clear();
            };
            for (int k = 0; k < static_cast<int>(band.size()); ++k) {
                const int a = std::abs(band[static_cast<std::size_t>(k)]) >> al;
                if (a == 0) {
                    ++run;
                    continue;
                }
                for (; run > 15 && k <= last; run -= 16) {
                    put(0xf0, 8);
                    release();
                }
                if (a > 1) {
                    held.push_back(a & 1);
                    continue;
                }
                put(static_cast<std::uint32_t>(run << 4 | 1), 8);
                put(band[static_cast<std::size_t>(k)] > 0 ? 1 : 0, 1);
                release();
                run = 0;
            }
            if (run > 0 || !held.empty()) {
                put(0x00, 8);
                release();
            }
        }
        // The last byte filled with 1 bits.
        void flush() {
            if (count > 0) put(0xff, 8 - count);
        }
    };

    static void segment(std::string& out, int marker, const std::string& body) {
        const std::size_t n = body.size() + 2;
        out += std::string{'\xff', static_cast<char>(marker), static_cast<char>(n >> 8), static_cast<char>(n & 0xff)};
        out += body;
    }

    static void append(void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    }
};

}  // namespace pr::test

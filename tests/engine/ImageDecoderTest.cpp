// The image decoder: PNG and JPEG made here decode to RGBA rows from the top; everything else is refused in a line.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/shared/ImageDecoder.h"
#include "engine/shared/JpegPrecheck.h"
#include "tests/engine/TestImages.h"

namespace pr::test {

namespace {
using Pixels = TestImages::Pixels;

void put32(std::string& s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
}

// A PNG chunk; the decoder does not check the checksum, so it is left 0.
std::string chunk(const char* type, const std::string& data) {
    std::string s;
    put32(s, static_cast<std::uint32_t>(data.size()));
    s += type;
    s += data;
    put32(s, 0);
    return s;
}

// The signature and a header giving W x H pixels of 8-bit RGBA.
std::string pngHead(std::uint32_t w, std::uint32_t h) {
    std::string ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr);
}

// A one-pixel PNG whose data inflates to MEGABYTES of zeros: one fixed-code deflate block of back-references.
std::string inflatingPng(std::size_t megabytes) {
    std::string z = "\x78\x01";
    std::uint32_t bits = 0;
    int count = 0;
    auto put = [&](std::uint32_t v, int n) {
        bits |= v << count;
        count += n;
        while (count >= 8) {
            z += static_cast<char>(bits & 0xff);
            bits >>= 8;
            count -= 8;
        }
    };
    // Codes go in most significant bit first.
    auto code = [&](std::uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) put((v >> i) & 1, 1);
    };
    put(1, 1);
    put(1, 2);
    code(0x30, 8);
    for (std::size_t i = 0; i < megabytes * 1024 * 1024 / 258; ++i) {
        code(0xc5, 8);
        code(0, 5);
    }
    code(0, 7);
    put(0, 7);
    put32(z, 0);
    return pngHead(1, 1) + chunk("IDAT", z) + chunk("IEND", "");
}

// A JPEG that stops after its frame header, which gives W x H pixels.
std::string jpegHead(int w, int h) {
    std::string s("\xff\xd8\xff\xc0\x00\x11\x08", 7);
    s += static_cast<char>(h >> 8);
    s += static_cast<char>(h & 0xff);
    s += static_cast<char>(w >> 8);
    s += static_cast<char>(w & 0xff);
    s += std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
    return s;
}

// A JPEG with one more Huffman tables segment, declaring 510 codes in one table: before its frame, or after its
// coded data, where the decoder reads tables for a later scan.
std::string jpegWithHugeTable(bool afterScan) {
    std::string table("\xff\xc4\x02\x11\x10", 5);
    table += std::string(14, '\0') + "\xff\xff" + std::string(510, '\x01');
    std::string file = TestImages::jpeg(16, 16);
    file.insert(afterScan ? file.size() - 2 : 2, table);
    return file;
}

// A grey baseline JPEG of W x 8 pixels in one scan: its quantizer segment body, Huffman tables (counts, then values)
// and coded data.
std::string greyJpeg(int w, const std::string& quant, const std::string& dc, const std::string& ac,
                     const std::string& data) {
    auto segment = [](int marker, const std::string& body) {
        const std::size_t n = body.size() + 2;
        return std::string{'\xff', static_cast<char>(marker), static_cast<char>(n >> 8), static_cast<char>(n)} + body;
    };
    std::string s("\xff\xd8", 2);
    s += segment(0xdb, quant);
    s += segment(0xc0, std::string("\x08\x00\x08", 3) + static_cast<char>(w >> 8) + static_cast<char>(w) +
                           std::string("\x01\x01\x11\x00", 4));
    s += segment(0xc4, '\x00' + dc);
    s += segment(0xc4, '\x10' + ac);
    s += segment(0xda, std::string("\x01\x01\x00\x00\x3f\x00", 6));
    return s + data + "\xff\xd9";
}

// One code of 1 bit for VALUE.
std::string oneCode(char value) {
    return std::string(1, '\x01') + std::string(15, '\0') + value;
}

// 72 x 8 pixels whose coded data stops where the ninth block's DC value bits begin, after its 16-bit code: a code
// that long and 11 value bits are both allowed, and the decoder takes the 11 bits from an empty buffer.
std::string jpegEndingInsideAValue() {
    // DC: "0" for no difference, "1000000000000000" for a difference of 11 bits. AC: "0" ends a block.
    const std::string dc = std::string("\x01", 1) + std::string(14, '\0') + std::string("\x01\x00\x0b", 3);
    // Eight blocks of two bits, then the long code.
    return greyJpeg(72, std::string(1, '\0') + std::string(64, '\1'), dc, oneCode('\0'),
                    std::string("\x00\x00\x80\x00", 4));
}

// 16 x 8 pixels whose two blocks each add 32767 to the DC value (a difference of 15 bits, more than an 8-bit picture
// can hold), quantized by 65535: the decoder's 65534 x 65535 overflows an int.
std::string jpegWithDcPastEightBits() {
    const std::string quant = std::string("\x10\xff\xff", 3) + [] {
        std::string ones;
        for (int i = 1; i < 64; ++i) ones += std::string("\x00\x01", 2);
        return ones;
    }();
    // Each block: "0" (a difference of 15 bits), fifteen 1s (+32767), "0" (the block ends); then 1s to the byte.
    return greyJpeg(16, quant, oneCode('\x0f'), oneCode('\0'), std::string("\x7f\xff\x00\x3f\xff\x00\xbf", 7));
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG with an empty data chunk right after its header, before the chunk holding the data (PNG allows empty ones).
std::string withEmptyDataChunk(std::string png) {
    constexpr std::size_t kAfterHeader = 8 + 12 + 13;
    png.insert(kAfterHeader, chunk("IDAT", ""));
    return png;
}

// A PNG with a text chunk claiming over 2 GB, then at byte 128 (where the decoder's read buffer ends) that chunk's
// checksum and an empty data chunk: the decoder skips a length it reads as negative to the end of its buffer when
// reading through callbacks, and from there would copy the empty chunk into a buffer it has not made.
std::string pngWithChunkOver2Gb() {
    std::string s = pngHead(2, 2);
    put32(s, 0x80000000u);
    s += "tEXt";
    s.resize(128 + 4, '\0');
    return s + chunk("IDAT", "") + chunk("IEND", "");
}

std::string randomBytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen() & 0xff);
    return s;
}
}  // namespace

TEST(ImageDecoderTest, PngAndJpegDecodeToRgbaRowsFromTheTop) {
    struct Case {
        const char* name;
        std::string bytes;
        int w, h;
        // Largest difference allowed from the picture: JPEG is lossy.
        int tolerance;
        bool alpha;
    };
    const std::vector<Case> cases = {
        {"PNG RGBA", TestImages::png(5, 4, 4), 5, 4, 0, true},
        {"PNG RGB", TestImages::png(3, 2, 3), 3, 2, 0, false},
        {"PNG with an empty data chunk first", withEmptyDataChunk(TestImages::png(5, 4, 4)), 5, 4, 0, true},
        {"JPEG", TestImages::jpeg(16, 16), 16, 16, 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage img;
        std::string error = "stale";
        ASSERT_TRUE(ImageDecoder::decode(c.bytes, img, error)) << error;
        EXPECT_EQ(error, "");
        ASSERT_EQ(img.width, c.w);
        ASSERT_EQ(img.height, c.h);
        ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(c.w) * c.h * 4);
        const Pixels want = TestImages::picture(c.w, c.h, 4);
        for (std::size_t i = 0; i < want.size(); ++i) {
            const bool alphaByte = i % 4 == 3;
            const int expected = alphaByte && !c.alpha ? 255 : want[i];
            // The JPEG's white corner bleeds into its neighbours; its red and blue halves are what is checked.
            const std::size_t pixel = i / 4;
            if (c.tolerance > 0 && pixel % c.w < 4 && pixel / c.w < 4) continue;
            ASSERT_NEAR(img.rgba[i], expected, c.tolerance) << "byte " << i;
        }
        EXPECT_GT(img.rgba[1], 200) << "the white corner is at the top left";
    }
}

TEST(ImageDecoderTest, BadOrForeignBytesAreRefusedInOneLine) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    const std::string whole = TestImages::png(64, 64, 4);
    const std::string wholeJpeg = TestImages::jpeg(64, 64);
    const std::vector<Case> cases = {
        {"empty", "", "image refused: no bytes"},
        {"random bytes", randomBytes(4096, 7), "image refused: unknown bytes, not a PNG or JPEG image"},
        {"a GIF",
         std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00\x00\x01\x00"
                     "\x01\x00\x00\x02\x02\x44\x01\x00;",
                     35),
         "image refused: a GIF image, not a PNG or JPEG image"},
        {"a BMP", TestImages::bmp(4, 4), "image refused: a BMP image, not a PNG or JPEG image"},
        {"a PNG signature on random bytes", std::string("\x89PNG\r\n\x1a\n", 8) + randomBytes(512, 8),
         "image refused: cannot read the PNG header"},
        {"a truncated PNG", whole.substr(0, whole.size() / 2), "image refused: cannot decode the PNG image"},
        {"a truncated JPEG", wholeJpeg.substr(0, wholeJpeg.size() / 2), "image refused: cannot decode the JPEG image"},
        {"a JPEG start on random bytes", "\xff\xd8\xff" + randomBytes(512, 9), "image refused: cannot"},
        // Refused from the header alone: no pixel follows it.
        {"a PNG header claiming 30000 x 30000", pngHead(30000, 30000),
         "image refused: cannot read the PNG header: damaged, or over 4096 pixels a side"},
        {"a PNG header one pixel too wide", pngHead(4097, 1),
         "image refused: cannot read the PNG header: damaged, or over 4096 pixels a side"},
        {"a JPEG header claiming 30000 x 30000", jpegHead(30000, 30000),
         "image refused: cannot read the JPEG header: damaged, or over 4096 pixels a side"},
        // Tables that would be built past the end of the decoder's arrays.
        {"a JPEG table of 510 codes", jpegWithHugeTable(false),
         "image refused: a JPEG Huffman table with over 256 codes"},
        {"a JPEG table of 510 codes after the scan", jpegWithHugeTable(true),
         "image refused: a JPEG Huffman table with over 256 codes"},
        {"a PNG ending in an empty data chunk without its checksum",
         pngHead(2, 2) + chunk("tEXt", "x") + std::string("\0\0\0\0IDAT", 8),
         "image refused: cannot decode the PNG image"},
        {"a PNG with a chunk claiming over 2 GB", pngWithChunkOver2Gb(), "image refused: cannot decode the PNG image"},
        // Refused once its data passes what one pixel can need, not after inflating all of it.
        {"a PNG whose data inflates far past its size", inflatingPng(16),
         "image refused: cannot decode the PNG image: its data needs more memory than its size allows"},
        // Each scan is a pass over a million blocks: refused before any is decoded.
        {"a JPEG of one scan more than any encoder writes", TestImages::progressiveBomb(JpegPrecheck::kMaxScans + 1),
         "image refused: a JPEG of over 64 scans, more than any encoder writes"},
        {"a JPEG of 838,000 empty scans", TestImages::progressiveBomb(838000),
         "image refused: a JPEG of over 64 scans, more than any encoder writes"},
        // The decoder would take bits it does not have, and shift by more than 31 bits to refill.
        {"a JPEG whose coded data ends inside a value", jpegEndingInsideAValue(),
         "image refused: a JPEG scan whose coded data ends inside a block"},
        {"the fuzzer's JPEG whose coded data ends inside a block",
         fileBytes(PR_TEST_DATA "/../fuzz/corpus/image/crash-f78790c6cafd6d2daf851e0df0c382a05bf1488d"),
         "image refused: a JPEG scan whose coded data ends inside a block"},
        // The decoder would overflow an int multiplying the summed DC value by its quantizer.
        {"a JPEG whose DC values pass 8 bits", jpegWithDcPastEightBits(),
         "image refused: a JPEG whose DC values leave the range of 8-bit samples"},
        {"the fuzzer's JPEG whose DC values pass 8 bits",
         fileBytes(PR_TEST_DATA "/../fuzz/corpus/image/crash-d1d2bec63ca6468d57995c69c9975f094a46ff21"),
         "image refused: a JPEG whose DC values leave the range of 8-bit samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage img{2, 2, Pixels(16, 9)};
        std::string error;
        EXPECT_FALSE(ImageDecoder::decode(c.bytes, img, error));
        EXPECT_EQ(error.rfind(c.why, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(img.width, 0);
        EXPECT_EQ(img.height, 0);
        EXPECT_TRUE(img.rgba.empty());
    }
}

TEST(ImageDecoderTest, TheLargestSideAllowedDecodes) {
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(ImageDecoder::decode(TestImages::png(ImageDecoder::kMaxSide, 2, 3), img, error)) << error;
    EXPECT_EQ(img.width, ImageDecoder::kMaxSide);
    EXPECT_EQ(img.height, 2);
}

TEST(ImageDecoderTest, AProgressiveJpegDecodesToItsPicture) {
    // Restart markers every block, every 5 blocks (mid-row), or none.
    for (const int restart : {0, 1, 5}) {
        SCOPED_TRACE(restart);
        // Flat blocks: each takes the colour of its middle pixel, so the white corner is gone.
        DecodedImage img;
        std::string error;
        ASSERT_TRUE(ImageDecoder::decode(TestImages::progressiveJpeg(64, 48, 0, restart), img, error)) << error;
        ASSERT_EQ(img.width, 64);
        ASSERT_EQ(img.height, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)) * 4];
                const bool top = y < 24;
                ASSERT_NEAR(p[0], top ? 250 : 0, 6) << x << ", " << y;
                ASSERT_NEAR(p[2], top ? 0 : 250, 6) << x << ", " << y;
                ASSERT_EQ(p[3], 255);
            }
    }
}

TEST(ImageDecoderTest, PicturesOfTheLargestSizeDecode) {
    struct Case {
        const char* name;
        std::string bytes;
        bool coloured;
    };
    const std::vector<Case> cases = {
        {"baseline JPEG", TestImages::jpeg(ImageDecoder::kMaxSide, ImageDecoder::kMaxSide), true},
        {"progressive JPEG with detail in every block", TestImages::progressiveJpeg(4096, 4096, 4), true},
        {"progressive JPEG with detail and a restart marker every row", TestImages::progressiveJpeg(4096, 4096, 2, 512),
         true},
        {"progressive JPEG of as many empty scans as allowed", TestImages::progressiveBomb(JpegPrecheck::kMaxScans),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage img;
        std::string error;
        ASSERT_TRUE(ImageDecoder::decode(c.bytes, img, error)) << error;
        ASSERT_EQ(img.width, 4096);
        ASSERT_EQ(img.height, 4096);
        if (!c.coloured) continue;
        const std::size_t topMiddle = (1000u * 4096 + 2000) * 4, bottomMiddle = (3000u * 4096 + 2000) * 4;
        EXPECT_GT(img.rgba[topMiddle], 150);
        EXPECT_LT(img.rgba[topMiddle + 2], 100);
        EXPECT_LT(img.rgba[bottomMiddle], 100);
        EXPECT_GT(img.rgba[bottomMiddle + 2], 150);
    }
}

TEST(ImageDecoderTest, ADecodeOverItsBudgetOrCancelledIsRefusedInOneLine) {
    const std::atomic<bool> cancelled{true};
    struct Case {
        const char* name;
        std::string bytes;
        const std::atomic<bool>* cancel;
        std::chrono::milliseconds budget;
        const char* why;
    };
    // Inflating the PNG's 16 MB of pixels alone takes longer than the budget: it is stopped inside the decoder.
    const std::vector<Case> cases = {
        {"a PNG", TestImages::png(2048, 2048, 4), nullptr, std::chrono::milliseconds(1),
         "image refused: decoding took over 1 ms of processor time"},
        {"a progressive JPEG", TestImages::refinementBomb(JpegPrecheck::kMaxScans), nullptr,
         std::chrono::milliseconds(1), "image refused: decoding took over 1 ms of processor time"},
        {"a PNG cancelled before it starts", TestImages::png(64, 64, 4), &cancelled, ImageDecoder::kBudget,
         "image refused: decoding cancelled"},
        {"a JPEG cancelled before it starts", TestImages::jpeg(64, 64), &cancelled, ImageDecoder::kBudget,
         "image refused: decoding cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage img{2, 2, Pixels(16, 9)};
        std::string error;
        EXPECT_FALSE(ImageDecoder::decode(c.bytes, img, error, c.cancel, c.budget));
        EXPECT_EQ(error, c.why);
        EXPECT_TRUE(img.rgba.empty());
    }
}

TEST(ImageDecoderTest, ADecodeCancelledFromAnotherThreadStopsSoon) {
    // About a second of work in a Release build, several with sanitizers.
    const std::string bytes = TestImages::refinementBomb(JpegPrecheck::kMaxScans);
    std::atomic<bool> cancel{false};
    bool decoded = true;
    std::string error;
    std::thread decoder([&] {
        DecodedImage img;
        decoded = ImageDecoder::decode(bytes, img, error, &cancel);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto asked = std::chrono::steady_clock::now();
    cancel = true;
    decoder.join();
    const auto took = std::chrono::steady_clock::now() - asked;
    EXPECT_FALSE(decoded);
    EXPECT_EQ(error, "image refused: decoding cancelled");
    // A few milliseconds of work; the margin is for a loaded machine and sanitizers.
    EXPECT_LT(took, std::chrono::seconds(2));
}

TEST(ImageDecoderTest, TheHeaderAloneGivesTheSizeOrTheLineADecodeWouldRefuseItWith) {
    struct Case {
        const char* name;
        std::string bytes;
        int w, h;
    };
    const std::string whole = TestImages::png(64, 48, 4);
    const std::vector<Case> cases = {
        {"a PNG", whole, 64, 48},
        {"a JPEG", TestImages::jpeg(40, 30), 40, 30},
        // Only the pixels are missing: the header is whole, the decode fails later.
        {"a truncated PNG", whole.substr(0, whole.size() / 2), 64, 48},
        {"empty", "", 0, 0},
        {"a BMP", TestImages::bmp(4, 4), 0, 0},
        {"a PNG signature on random bytes", std::string("\x89PNG\r\n\x1a\n", 8) + randomBytes(512, 8), 0, 0},
        {"a PNG header one pixel too wide", pngHead(4097, 1), 0, 0},
        {"a JPEG header claiming 30000 x 30000", jpegHead(30000, 30000), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int w = -1, h = -1;
        std::string headerError, decodeError;
        const bool fits = ImageDecoder::headerSize(c.bytes, w, h, headerError);
        EXPECT_EQ(fits, c.w > 0);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        DecodedImage img;
        if (!fits) {
            EXPECT_FALSE(ImageDecoder::decode(c.bytes, img, decodeError));
            EXPECT_EQ(headerError, decodeError);
        } else {
            EXPECT_TRUE(headerError.empty()) << headerError;
        }
    }
}

}  // namespace pr::test

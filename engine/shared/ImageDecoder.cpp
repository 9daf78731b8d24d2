// A private copy of stb_image, built here for PNG and JPEG alone: its functions are static to this file, so they
// never meet the full stb library the asset loader links. Every allocation it makes is capped by what an image of
// the header's size can need, so a small image whose data inflates without end fails early; a JPEG is read first by
// JpegPrecheck. A decode that is cancelled or over its budget is stopped where stb_image reads a JPEG's bytes
// (through callbacks) or allocates: the hook throws through stb_image (plain C, nothing to unwind), and what it had
// allocated is freed.
#include "engine/shared/ImageDecoder.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/shared/JpegPrecheck.h"

namespace pr {
namespace {
// Why a decode was stopped midway.
struct Stopped {
    std::string why;
};

// The decode running on this thread: its cap on one allocation, what stb_image holds, and when to stop it.
struct Decoding {
    std::size_t cap = 0;
    std::vector<void*> held;
    const std::atomic<bool>* cancel = nullptr;
    std::chrono::nanoseconds budget{}, start{};
    // Reading the processor clock costs a system call: at most once a millisecond.
    std::chrono::steady_clock::time_point lastLook{};
};
thread_local Decoding* current = nullptr;

// Processor time, not wall time: a busy machine must not make a picture fail.
std::chrono::nanoseconds threadTime() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

std::string durationText(std::chrono::milliseconds d) {
    return d.count() % 1000 == 0 ? std::to_string(d.count() / 1000) + " s" : std::to_string(d.count()) + " ms";
}

// Throws Stopped when the decode on this thread is cancelled or over its budget.
void poll() {
    Decoding& d = *current;
    if (d.cancel && d.cancel->load(std::memory_order_relaxed)) throw Stopped{"decoding cancelled"};
    const auto now = std::chrono::steady_clock::now();
    if (now - d.lastLook < std::chrono::milliseconds(1)) return;
    d.lastLook = now;
    if (threadTime() - d.start > d.budget)
        throw Stopped{"decoding took over " +
                      durationText(std::chrono::duration_cast<std::chrono::milliseconds>(d.budget)) +
                      " of processor time"};
}

// Where P is among what stb_image holds.
std::vector<void*>::iterator find(std::vector<void*>& held, void* p) {
    const auto it = std::find(held.begin(), held.end(), p);
    assert(it != held.end() && "stb_image frees only what it allocated");
    return it;
}

// Zeroed: the JPEG decoder does not clear its own state, and a file whose scan names a Huffman table it never
// defined would otherwise be decoded with whatever the memory held.
void* stbMalloc(std::size_t n) {
    poll();
    Decoding& d = *current;
    void* p = n <= d.cap ? std::calloc(1, n) : nullptr;
    if (p) d.held.push_back(p);
    return p;
}
void* stbRealloc(void* p, std::size_t n) {
    poll();
    Decoding& d = *current;
    if (!p) return stbMalloc(n);
    const auto slot = find(d.held, p);
    void* q = n <= d.cap ? std::realloc(p, n) : nullptr;
    if (q) *slot = q;
    return q;
}
void stbFree(void* p) {
    if (!p) return;
    current->held.erase(find(current->held, p));
    std::free(p);
}
}  // namespace
}  // namespace pr

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
// stb_image refuses a larger side itself, even when only the header is read.
#define STBI_MAX_DIMENSIONS 4096
#define STBI_MALLOC(n) pr::stbMalloc(n)
#define STBI_REALLOC(p, n) pr::stbRealloc(p, n)
#define STBI_FREE(p) pr::stbFree(p)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace pr {

namespace {
static_assert(STBI_MAX_DIMENSIONS == ImageDecoder::kMaxSide);

// Header and tables of a JPEG, a PNG's chunk headers: room enough before the pixels.
constexpr std::size_t kSlackBytes = 64 * 1024;
// The most bytes an image of one pixel takes at any step: 4 channels of 16 bits, twice over while converting.
constexpr std::size_t kBytesPerPixel = 16;

bool startsWith(const std::string& bytes, const char* prefix, std::size_t n) {
    return bytes.size() >= n && std::memcmp(bytes.data(), prefix, n) == 0;
}

// "PNG" or "JPEG", or empty with why not in WHY.
std::string kindOf(const std::string& bytes, std::string& why) {
    if (bytes.empty()) {
        why = "no bytes";
        return "";
    }
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return "PNG";
    if (startsWith(bytes, "\xff\xd8\xff", 3)) return "JPEG";
    const char* other = startsWith(bytes, "GIF8", 4) ? "a GIF image"
                        : startsWith(bytes, "BM", 2) ? "a BMP image"
                        : startsWith(bytes, "RIFF", 4) && bytes.size() >= 12 && bytes.compare(8, 4, "WEBP") == 0
                            ? "a WebP image"
                            : "unknown bytes";
    why = std::string(other) + ", not a PNG or JPEG image";
    return "";
}

// PNG without its empty IDAT chunks, or empty when it has none: stb_image copies an empty first one into a buffer it
// has not made yet (a null pointer handed to memcpy). The chunks are walked as far as their headers are whole; an
// empty one cut short before its checksum goes too.
std::string withoutEmptyData(const std::string& png) {
    std::string out;
    std::size_t at = 8, kept = 0;
    while (at + 8 <= png.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(png.data() + at);
        const std::size_t length = (std::size_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        if (length == 0 && png.compare(at + 4, 4, "IDAT") == 0) {
            out.append(png, kept, at - kept);
            kept = std::min(at + 12, png.size());
        }
        if (length > png.size() - at - 8) break;
        at += 12 + length;
    }
    if (kept == 0) return "";
    out.append(png, kept, std::string::npos);
    return out;
}

// stb_image's short word for the last failure on this thread, in a few words the log can show.
std::string reason() {
    const char* r = stbi_failure_reason();
    if (!r) return "unknown fault";
    if (std::strcmp(r, "outofmem") == 0) return "its data needs more memory than its size allows";
    return r;
}

// A JPEG's bytes handed to stb_image as it asks for them, each read a point where the decode may be stopped. It
// refills its buffer with whatever it is given: 16 bytes at a time, so that even scans of one byte are polled every
// scan or two. A PNG is decoded from memory: through callbacks stb_image skips a chunk of over 2 GB only to the end
// of its 128-byte buffer, and reads on from there chunks that the empty-chunk strip never saw.
struct Feed {
    const std::string& bytes;
    std::size_t at = 0;
};
constexpr std::size_t kJpegBytesPerRead = 16;

int feedRead(void* user, char* data, int size) {
    poll();
    Feed& f = *static_cast<Feed*>(user);
    const std::size_t n = std::min({static_cast<std::size_t>(size), kJpegBytesPerRead, f.bytes.size() - f.at});
    std::memcpy(data, f.bytes.data() + f.at, n);
    f.at += n;
    return static_cast<int>(n);
}
void feedSkip(void* user, int n) {
    Feed& f = *static_cast<Feed*>(user);
    f.at += std::min(static_cast<std::size_t>(std::max(n, 0)), f.bytes.size() - f.at);
}
int feedEnd(void* user) {
    const Feed& f = *static_cast<Feed*>(user);
    return f.at >= f.bytes.size() ? 1 : 0;
}

// The decode on this thread from start to end; whatever stb_image still holds when it ends goes with it.
class Session {
public:
    Session(const std::atomic<bool>* cancel, std::chrono::milliseconds budget) {
        assert(!current && "one decode at a time on a thread");
        d_.cancel = cancel;
        d_.budget = budget;
        d_.start = threadTime();
        d_.lastLook = std::chrono::steady_clock::now();
        // stb_image makes a few dozen allocations at most; a hook that cannot record one must not throw.
        d_.held.reserve(64);
        current = &d_;
    }
    ~Session() {
        for (void* p : d_.held) std::free(p);
        current = nullptr;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    void cap(std::size_t bytes) { d_.cap = bytes; }

private:
    Decoding d_;
};

// The size the header of BYTES (PNG or JPEG, as KIND says) gives in W and H, or false with why not in WHY.
bool readHeader(const std::string& bytes, const std::string& kind, Session& session, int& w, int& h, std::string& why) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int channels = 0;
    session.cap(kSlackBytes);
    const bool header = stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels) != 0;
    // Having tried every format, stb_image only says it knows none; for a PNG or JPEG that means one of these.
    if (!header) {
        why = "cannot read the " + kind + " header: damaged, or over " + std::to_string(ImageDecoder::kMaxSide) +
              " pixels a side";
        return false;
    }
    if (w <= 0 || h <= 0) {
        why = "the " + kind + " header gives no size";
        return false;
    }
    if (w > ImageDecoder::kMaxSide || h > ImageDecoder::kMaxSide) {
        why = "the image is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, over " +
              std::to_string(ImageDecoder::kMaxSide) + " a side";
        return false;
    }
    return true;
}

// BYTES (PNG or JPEG, as KIND says) decoded into OUT, or false with why not in WHY.
bool decodeKind(const std::string& bytes, const std::string& kind, Session& session, DecodedImage& out,
                std::string& why) {
    poll();
    if (kind == "JPEG") {
        why = JpegPrecheck::refusal(bytes, poll);
        if (!why.empty()) return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int w = 0, h = 0, channels = 0;
    if (!readHeader(bytes, kind, session, w, h, why)) return false;
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    session.cap(std::max(2 * bytes.size(), kBytesPerPixel * pixels) + kSlackBytes);
    Feed feed{bytes};
    const stbi_io_callbacks io{feedRead, feedSkip, feedEnd};
    int dw = 0, dh = 0;
    stbi_uc* px = kind == "JPEG" ? stbi_load_from_callbacks(&io, &feed, &dw, &dh, &channels, 4)
                                 : stbi_load_from_memory(data, static_cast<int>(bytes.size()), &dw, &dh, &channels, 4);
    if (!px) {
        why = "cannot decode the " + kind + " image: " + reason();
        return false;
    }
    if (dw != w || dh != h) {
        stbi_image_free(px);
        why = "the " + kind + " image's size changed while decoding";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + pixels * 4);
    stbi_image_free(px);
    return true;
}

}  // namespace

bool ImageDecoder::decode(const std::string& given, DecodedImage& out, std::string& error,
                          const std::atomic<bool>* cancel) {
    return decode(given, out, error, cancel, kBudget);
}

bool ImageDecoder::decode(const std::string& given, DecodedImage& out, std::string& error,
                          const std::atomic<bool>* cancel, std::chrono::milliseconds budget) {
    out = DecodedImage{};
    auto refuse = [&](const std::string& why) {
        out = DecodedImage{};
        error = "image refused: " + why;
        return false;
    };
    std::string why;
    const std::string kind = kindOf(given, why);
    if (kind.empty()) return refuse(why);
    const std::string stripped = kind == "PNG" ? withoutEmptyData(given) : "";
    const std::string& bytes = stripped.empty() ? given : stripped;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return refuse("more than 2 GB of data");
    bool decoded = false;
    try {
        Session session(cancel, budget);
        decoded = decodeKind(bytes, kind, session, out, why);
    } catch (const Stopped& stopped) {
        why = stopped.why;
    }
    if (!decoded) return refuse(why);
    error.clear();
    return true;
}

bool ImageDecoder::headerSize(const std::string& bytes, int& width, int& height, std::string& error) {
    width = height = 0;
    auto refuse = [&](const std::string& why) {
        width = height = 0;
        error = "image refused: " + why;
        return false;
    };
    std::string why;
    const std::string kind = kindOf(bytes, why);
    if (kind.empty()) return refuse(why);
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return refuse("more than 2 GB of data");
    try {
        Session session(nullptr, kBudget);
        if (!readHeader(bytes, kind, session, width, height, why)) return refuse(why);
    } catch (const Stopped& stopped) {
        return refuse(stopped.why);
    }
    error.clear();
    return true;
}

}  // namespace pr

// The bytes are copied to the browser at once; its answer comes in a later turn of its event loop, and reaches the
// picture through the table of numbers only.
#include "engine/html/BrowserImageDecoder.h"

#include <emscripten.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/net/WebRequest.h"

// Decodes SIZE bytes at DATA as picture ID; the answer comes back in a later turn through pr_picture_pixels and
// pr_picture_decoded, or pr_picture_failed with how far it got (0: no decoder, 1: not decoded, 2: not read back). The
// decode, the drawing and the read-back run in a worker of the page's own when the browser has one with canvases, so
// the main thread only copies the pixels in; otherwise the drawing and read-back run here, between frames.
// JavaScript, which the formatter would break.
// clang-format off
EM_JS(void, pr_picture_decode, (unsigned id, const void* data, int size), {
    var decode = function(bytes) {
        var stage = 0;
        return Promise.resolve()
            .then(function() {
                if (typeof createImageBitmap !== "function") throw new Error("no picture decoder");
                stage = 1;
                return createImageBitmap(new Blob([bytes]), {premultiplyAlpha : "none", colorSpaceConversion : "none"});
            })
            .then(function(bitmap) {
                stage = 2;
                var w = bitmap.width, h = bitmap.height;
                var canvas = typeof OffscreenCanvas === "function" ? new OffscreenCanvas(w, h)
                                                                   : document.createElement("canvas");
                canvas.width = w;
                canvas.height = h;
                var g = canvas.getContext("2d", {willReadFrequently : true});
                g.drawImage(bitmap, 0, 0);
                bitmap.close();
                return {w : w, h : h, pixels : g.getImageData(0, 0, w, h).data.buffer};
            })
            .catch(function() { throw {stage : stage}; });
    };
    var settle = function(id, result) {
        if (!result.pixels) {
            _pr_picture_failed(id, result.stage);
            return;
        }
        var at = _pr_picture_pixels(id, result.w, result.h);
        if (!at) return;
        HEAPU8.set(new Uint8Array(result.pixels), at);
        _pr_picture_decoded(id);
    };
    var p = Module.prPictures || (Module.prPictures = {worker : null, tried : false, waiting : {}});
    if (!p.tried) {
        p.tried = true;
        try {
            if (typeof Worker === "function" && typeof OffscreenCanvas === "function") {
                var source = "var decode = " + decode.toString() + ";\n" +
                    "onmessage = function(e) { decode(e.data.bytes).then(function(r) {" +
                    " postMessage({id: e.data.id, w: r.w, h: r.h, pixels: r.pixels}, [r.pixels]); }," +
                    " function(f) { postMessage({id: e.data.id, stage: f.stage}); }); };";
                p.worker = new Worker(URL.createObjectURL(new Blob([source], {type : "text/javascript"})));
                p.worker.onmessage = function(e) {
                    delete p.waiting[e.data.id];
                    settle(e.data.id, e.data);
                };
                // A worker that cannot run fails what it was given; later pictures are decoded here.
                p.worker.onerror = function() {
                    p.worker = null;
                    for (var k in p.waiting) settle(Number(k), {stage : 1});
                    p.waiting = {};
                };
            }
        } catch (e) {
            p.worker = null;
        }
    }
    var bytes = HEAPU8.slice(data, data + size);
    if (p.worker) {
        p.waiting[id] = true;
        p.worker.postMessage({id : id, bytes : bytes.buffer}, [bytes.buffer]);
        return;
    }
    decode(bytes).then(function(r) { settle(id, r); }, function(f) { settle(id, f); });
});
// clang-format on

extern "C" {
EMSCRIPTEN_KEEPALIVE std::uint8_t* pr_picture_pixels(std::uint32_t id, int width, int height) {
    return pr::BrowserImageDecoder::pixelsFor(id, width, height);
}
EMSCRIPTEN_KEEPALIVE void pr_picture_decoded(std::uint32_t id) {
    pr::BrowserImageDecoder::decoded(id);
}
EMSCRIPTEN_KEEPALIVE void pr_picture_failed(std::uint32_t id, int why) {
    pr::BrowserImageDecoder::failed(id, why);
}
}

namespace pr {

namespace {
// A picture with the browser, as its answer finds it.
struct Job {
    BrowserImageDecoder* owner = nullptr;
    std::shared_ptr<WebRequest> request;
    long status = 0;
    int width = 0, height = 0;
    std::shared_ptr<DecodedImage> image;
};

std::unordered_map<std::uint32_t, Job>& jobs() {
    static std::unordered_map<std::uint32_t, Job> table;
    return table;
}

Job* find(std::uint32_t id) {
    const auto it = jobs().find(id);
    return it == jobs().end() ? nullptr : &it->second;
}

std::uint32_t nextId() {
    static std::uint32_t last = 0;
    return ++last;
}
}  // namespace

BrowserImageDecoder::~BrowserImageDecoder() {
    for (std::uint32_t id : jobs_) jobs().erase(id);
}

void BrowserImageDecoder::decode(std::shared_ptr<WebRequest> request, long status, const std::string& bytes, int width,
                                 int height) {
    const std::uint32_t id = nextId();
    jobs()[id] = Job{this, std::move(request), status, width, height, nullptr};
    jobs_.push_back(id);
    pr_picture_decode(id, bytes.data(), static_cast<int>(bytes.size()));
}

std::vector<BrowserImageDecoder::Settled> BrowserImageDecoder::takeSettled() {
    return std::exchange(settled_, {});
}

std::size_t BrowserImageDecoder::busy() const {
    return jobs_.size() + settled_.size();
}

std::uint8_t* BrowserImageDecoder::pixelsFor(std::uint32_t id, int width, int height) {
    Job* job = find(id);
    if (!job) return nullptr;
    if (width != job->width || height != job->height) {
        job->owner->settle(id, "image refused: the browser decoded it at " + std::to_string(width) + " x " +
                                   std::to_string(height) + " pixels, its header says " + std::to_string(job->width) +
                                   " x " + std::to_string(job->height));
        return nullptr;
    }
    job->image = std::make_shared<DecodedImage>();
    job->image->width = width;
    job->image->height = height;
    job->image->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return job->image->rgba.data();
}

void BrowserImageDecoder::decoded(std::uint32_t id) {
    if (Job* job = find(id)) job->owner->settle(id, "");
}

void BrowserImageDecoder::failed(std::uint32_t id, int why) {
    Job* job = find(id);
    if (!job) return;
    const char* line = why == 0   ? "image refused: this browser has no picture decoder"
                       : why == 1 ? "image refused: the browser could not decode it"
                                  : "image refused: the browser could not read the decoded picture back";
    job->owner->settle(id, line);
}

void BrowserImageDecoder::settle(std::uint32_t id, std::string error) {
    Job& job = jobs().at(id);
    Settled s{std::move(job.request), job.status, nullptr, std::move(error)};
    if (s.error.empty()) s.image = std::move(job.image);
    settled_.push_back(std::move(s));
    std::erase(jobs_, id);
    jobs().erase(id);
}

}  // namespace pr

// The page's side lives in web/index.html (Module.prShowEnded, Module.prShowError); without a page these do nothing.
#include "app/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <array>

// clang-format off
EM_JS(int, prHasPage, (), { return typeof window !== 'undefined' && typeof document !== 'undefined' ? 1 : 0; });
EM_JS(int, prMemoryOnlyWhy, (char* out, int size), {
    return typeof Module.prMemoryOnly === 'string' ? stringToUTF8(Module.prMemoryOnly, out, size) : 0;
});
// The same window.pendulumRush object is filled in again on each call, so a reference the page
// holds stays current. UTF8ToString copies the text, so nothing in it points into the program's
// memory afterwards.
EM_JS(void, prPublish, (double frames, const char* scene, const char* summary, int readOnly, int memoryOnly,
                        double firstFrameAt, double frameMs), {
    if (typeof window === 'undefined') return;
    const s = window.pendulumRush || (window.pendulumRush = {});
    s.frames = frames;
    s.scene = UTF8ToString(scene);
    s.summary = UTF8ToString(summary);
    s.readOnly = !!readOnly;
    s.memoryOnly = !!memoryOnly;
    s.firstFrameAt = firstFrameAt;
    s.frameMs = frameMs;
    if (firstFrameAt > 0 && typeof Module.prFirstFrame === 'function') {
        Module.prFirstFrame();
        // Null fails the typeof test above, so later calls, which still carry a positive
        // firstFrameAt, do not report the first frame again.
        Module.prFirstFrame = null;
    }
});
EM_JS(void, prEnded, (int status), {
    if (typeof Module.prShowEnded === 'function') Module.prShowEnded(status);
});
EM_JS(void, prError, (const char* text), {
    if (typeof Module.prShowError === 'function') Module.prShowError(UTF8ToString(text));
});
// clang-format on

namespace pr {

namespace {
// Bytes, counting the closing zero: a reason longer than 255 bytes of UTF-8 is cut short.
constexpr int kMaxWhy = 256;
}  // namespace

// Needs both window and document, so it is false under node and in a web worker.
bool WebPage::present() {
    return prHasPage() != 0;
}

std::string WebPage::memoryOnlyWhy() {
    std::array<char, kMaxWhy> why{};
    const int n = prMemoryOnlyWhy(why.data(), kMaxWhy);
    // n leaves out the closing zero; when the page gave no reason it is 0 and the result is empty.
    return std::string(why.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

void WebPage::publish(const PageStatus& s) {
    // The frame count crosses as a double, JavaScript's own number type, which is exact up to
    // 2^53.
    prPublish(static_cast<double>(s.frames), s.scene.c_str(), s.summary.c_str(), s.readOnly ? 1 : 0,
              s.memoryOnly ? 1 : 0, s.firstFrameAt, s.frameMs);
}

void WebPage::showEnded(int status) {
    prEnded(status);
}

void WebPage::showError(const std::string& text) {
    prError(text.c_str());
}

}  // namespace pr

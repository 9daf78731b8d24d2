// The page's events arrive between frames; they wait here and reach the engine's input at the next pollEvents, in
// the order they came, as the native window's do.
#include "engine/html/HtmlWindow.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"

// The page's side of the window.
// clang-format off
EM_JS(int, prPageHasCanvas, (), { return typeof document !== 'undefined' && document.querySelector('#canvas') ? 1 : 0; });
EM_JS(void, prSetTitle, (const char* title), { document.title = UTF8ToString(title); });
EM_JS(int, prPageHidden, (), { return document.hidden ? 1 : 0; });
EM_JS(int, prFullscreen, (), { return document.fullscreenElement ? 1 : 0; });
// The whole page goes fullscreen, so the canvas keeps filling it and the resize handler sizes it.
EM_JS(void, prSwitchFullscreen, (int on), {
    const d = document;
    let ask = null;
    if (on && !d.fullscreenElement && d.documentElement.requestFullscreen) ask = d.documentElement.requestFullscreen();
    if (!on && d.fullscreenElement) ask = d.exitFullscreen();
    if (ask && ask.catch) ask.catch(function(e) { console.warn('Fullscreen could not be switched: ' + e.message); });
});
EM_JS(void, prGraphicsLost, (), {
    if (typeof Module.prShowError === 'function') Module.prShowError('The graphics were lost; reload the page to play again.');
});
// clang-format on

namespace pr {

namespace {
constexpr const char* kCanvas = "#canvas";
// Beyond this the backing store costs more fill than a phone's eye can tell apart.
constexpr double kMaxPixelRatio = 2.0;
// A cancelled touch lets go here, over no button, so it clicks nothing.
constexpr float kNowhere = -1.0f;

HtmlWindow& self(void* user) {
    return *static_cast<HtmlWindow*>(user);
}

// The engine's code for a key the game listens to; -1 for the rest, which the page keeps for itself.
int keyCode(const EmscriptenKeyboardEvent& e) {
    if (std::strcmp(e.code, "Space") == 0) return Key::Space;
    if (std::strcmp(e.code, "Escape") == 0) return Key::Escape;
    if (std::strcmp(e.code, "F11") == 0) return Key::F11;
    if (std::strcmp(e.code, "Enter") == 0 || std::strcmp(e.code, "NumpadEnter") == 0) return Key::Return;
    // Browser shortcuts (reload, find, ...) stay the browser's.
    if (e.ctrlKey || e.altKey || e.metaKey) return -1;
    const auto c = static_cast<unsigned char>(e.key[0]);
    if (e.key[1] == '\0' && std::isalnum(c)) return std::tolower(c);
    return -1;
}

float devicePixelRatio() {
    const double r = emscripten_get_device_pixel_ratio();
    return static_cast<float>(std::clamp(std::isfinite(r) && r > 0 ? r : 1.0, 1.0, kMaxPixelRatio));
}

}  // namespace

std::unique_ptr<Window> HtmlWindow::create(const WindowOptions& options, std::string& error) {
    if (!prPageHasCanvas()) {
        error = "no page with a canvas #canvas";
        return nullptr;
    }
    std::unique_ptr<HtmlWindow> w(new HtmlWindow());
    prSetTitle(options.title.c_str());
    w->refreshSize();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.depth = true;
    attrs.stencil = false;
    // With antialiasing the scene target's blit into the canvas fails and the canvas stays black.
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    attrs.preserveDrawingBuffer = false;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    attrs.enableExtensionsByDefault = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context <= 0) {
        error = "this browser gives the page no WebGL 2";
        return nullptr;
    }
    w->context_ = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    w->renderer_ = std::make_unique<GlRenderer>();
    if (!w->renderer_->init(error)) {
        error = "the renderer's shaders do not build: " + error;
        return nullptr;
    }
    w->visible_ = w->pageVisible_ = prPageHidden() == 0;
    w->listen();
    if (options.fullscreen) w->setFullscreen(true);
    return w;
}

HtmlWindow::~HtmlWindow() {
    emscripten_html5_remove_all_event_listeners();
    // The renderer's GL objects go while their context is still current.
    renderer_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void HtmlWindow::listen() {
    auto mouse = [](int type, const EmscriptenMouseEvent* e, void* user) -> EM_BOOL {
        return self(user).onMouse(type, *e);
    };
    auto touch = [](int type, const EmscriptenTouchEvent* e, void* user) -> EM_BOOL {
        return self(user).onTouch(type, *e);
    };
    auto key = [](int type, const EmscriptenKeyboardEvent* e, void* user) -> EM_BOOL {
        return self(user).onKey(type, *e);
    };
    auto focus = [](int type, const EmscriptenFocusEvent*, void* user) -> EM_BOOL {
        self(user).onFocus(type == EMSCRIPTEN_EVENT_FOCUS);
        return false;
    };
    auto visibility = [](int, const EmscriptenVisibilityChangeEvent* e, void* user) -> EM_BOOL {
        self(user).onVisible(!e->hidden);
        return false;
    };
    auto resize = [](int, const EmscriptenUiEvent*, void* user) -> EM_BOOL {
        self(user).onResize();
        return false;
    };
    auto lost = [](int, const void*, void* user) -> EM_BOOL {
        self(user).onContextLost();
        return false;
    };
    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    // A press starts on the canvas; its release and the moves are followed wherever the mouse goes.
    emscripten_set_mousedown_callback(kCanvas, this, false, mouse);
    emscripten_set_mouseup_callback(win, this, false, mouse);
    emscripten_set_mousemove_callback(win, this, false, mouse);
    emscripten_set_mouseleave_callback(kCanvas, this, false, mouse);
    emscripten_set_touchstart_callback(kCanvas, this, false, touch);
    emscripten_set_touchmove_callback(kCanvas, this, false, touch);
    emscripten_set_touchend_callback(kCanvas, this, false, touch);
    emscripten_set_touchcancel_callback(kCanvas, this, false, touch);
    emscripten_set_keydown_callback(win, this, false, key);
    emscripten_set_keyup_callback(win, this, false, key);
    emscripten_set_focus_callback(win, this, false, focus);
    emscripten_set_blur_callback(win, this, false, focus);
    emscripten_set_visibilitychange_callback(this, false, visibility);
    emscripten_set_resize_callback(win, this, false, resize);
    emscripten_set_webglcontextlost_callback(kCanvas, this, false, lost);
}

bool HtmlWindow::refreshSize() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    pixelRatio_ = devicePixelRatio();
    cssWidth_ = std::max(1.0, cssW);
    cssHeight_ = std::max(1.0, cssH);
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth_ * pixelRatio_)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight_ * pixelRatio_)));
    if (w == width_ && h == height_) return false;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    return true;
}

void HtmlWindow::toPixels(double cssX, double cssY, float& px, float& py) const {
    const double sx = static_cast<double>(width_) / cssWidth_;
    const double sy = static_cast<double>(height_) / cssHeight_;
    px = static_cast<float>((cssX + 0.5) * sx);
    py = static_cast<float>(static_cast<double>(height_) - (cssY + 0.5) * sy);
}

void HtmlWindow::pollEvents(Engine& engine) {
    // A hidden tab gets no frames at all, so the game's clock never saw it go: the first frame back is still away,
    // and the clock starts again from it instead of counting the time away as one long frame.
    visible_ = pageVisible_ && !returned_;
    returned_ = false;
    // A zoom changes the pixel ratio without always resizing the window.
    if (sizeChanged_ || devicePixelRatio() != pixelRatio_) {
        sizeChanged_ = false;
        if (refreshSize()) redraw_ = true;
    }
    engine.setScreenSize(width_, height_);
    engine.platform().setScreenDpi(dpi());
    Input& in = engine.input();
    for (const InputEvent& e : queued_) {
        switch (e.kind) {
            case InputEvent::Kind::KeyDown:
                in.queueKeyDown(e.key);
                break;
            case InputEvent::Kind::KeyUp:
                in.queueKeyUp(e.key);
                break;
            case InputEvent::Kind::PointerDown:
                in.queuePointerDown(e.x, e.y);
                break;
            case InputEvent::Kind::PointerUp:
                in.queuePointerUp(e.x, e.y);
                break;
            case InputEvent::Kind::PointerMove:
                in.queuePointerMove(e.x, e.y);
                break;
            case InputEvent::Kind::PointerLeave:
                in.queuePointerLeave();
                break;
        }
    }
    queued_.clear();
}

bool HtmlWindow::onMouse(int type, const EmscriptenMouseEvent& e) {
    // The canvas fills the page from its top left corner, so page and canvas positions are the same.
    float x = 0, y = 0;
    toPixels(static_cast<double>(e.clientX), static_cast<double>(e.clientY), x, y);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e.button != 0) return false;
            // A press on the canvas means the page has the focus, whatever the browser said before.
            focused_ = true;
            mouseHeld_ = true;
            queue({InputEvent::Kind::PointerDown, 0, x, y});
            return true;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e.button != 0 || !mouseHeld_) return false;
            mouseHeld_ = false;
            queue({InputEvent::Kind::PointerUp, 0, x, y});
            return false;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            queue({InputEvent::Kind::PointerMove, 0, x, y});
            return false;
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            if (!mouseHeld_) queue({InputEvent::Kind::PointerLeave});
            return false;
        default:
            return false;
    }
}

bool HtmlWindow::onTouch(int type, const EmscriptenTouchEvent& e) {
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        if (!t.isChanged) continue;
        float x = 0, y = 0;
        toPixels(static_cast<double>(t.clientX), static_cast<double>(t.clientY), x, y);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // Only the first finger down is the pointer; the others are ignored until it lifts.
            if (finger_ >= 0) continue;
            finger_ = t.identifier;
            focused_ = true;
            queue({InputEvent::Kind::PointerDown, 0, x, y});
        } else if (t.identifier != finger_) {
            continue;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            queue({InputEvent::Kind::PointerMove, 0, x, y});
        } else {
            finger_ = -1;
            // A cancelled touch (the browser took it) ends the hold without clicking what it was over.
            if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) x = y = kNowhere;
            queue({InputEvent::Kind::PointerUp, 0, x, y});
            // A lifted finger hovers over nothing.
            queue({InputEvent::Kind::PointerLeave});
        }
    }
    // Taken from the page: no scrolling, zooming, long-press menu or mouse events made up from the touch.
    return true;
}

bool HtmlWindow::onKey(int type, const EmscriptenKeyboardEvent& e) {
    const int code = keyCode(e);
    if (code < 0) return false;
    if (type == EMSCRIPTEN_EVENT_KEYUP) {
        if (keysHeld_.erase(code) != 0) queue({InputEvent::Kind::KeyUp, code});
        return true;
    }
    if (e.repeat || !focused()) return true;
    keysHeld_.insert(code);
    queue({InputEvent::Kind::KeyDown, code});
    // Within the key's own handler, where the browser allows a page to go fullscreen.
    if (code == Key::F11) setFullscreen(!fullscreen());
    return true;
}

void HtmlWindow::releaseAll() {
    for (int code : keysHeld_) queue({InputEvent::Kind::KeyUp, code});
    keysHeld_.clear();
    if (mouseHeld_ || finger_ >= 0) {
        queue({InputEvent::Kind::PointerUp, 0, kNowhere, kNowhere});
        queue({InputEvent::Kind::PointerLeave});
    }
    mouseHeld_ = false;
    finger_ = -1;
}

void HtmlWindow::onFocus(bool focused) {
    // The key ups of a page in the background never arrive: what was held is let go now, not stuck.
    if (!focused) releaseAll();
    if (focused && !focused_) redraw_ = true;
    focused_ = focused;
}

void HtmlWindow::onVisible(bool visible) {
    if (!visible) releaseAll();
    if (visible && !pageVisible_) {
        redraw_ = true;
        returned_ = true;
    }
    pageVisible_ = visible;
}

void HtmlWindow::onContextLost() {
    if (lost_) return;
    lost_ = true;
    Log::line("The browser took the graphics context away: reload the page to play on");
    prGraphicsLost();
}

void HtmlWindow::setFullscreen(bool on) {
    prSwitchFullscreen(on ? 1 : 0);
}

bool HtmlWindow::fullscreen() const {
    return prFullscreen() != 0;
}

}  // namespace pr

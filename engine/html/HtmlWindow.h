// The browser page's canvas as the game's window: a WebGL 2 context, the mouse, one finger, the keys, focus and page
// visibility, the device's pixel ratio, resizing and fullscreen.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/gl/GlRenderer.h"
#include "engine/input/InputEvent.h"
#include "engine/window/Window.h"

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;

namespace pr {

class HtmlWindow : public Window {
public:
    // The canvas "#canvas" of the page; null with ERROR set when there is no page, no such canvas or no WebGL 2.
    static std::unique_ptr<Window> create(const WindowOptions& options, std::string& error);
    ~HtmlWindow() override;
    HtmlWindow(const HtmlWindow&) = delete;
    HtmlWindow& operator=(const HtmlWindow&) = delete;

    void pollEvents(Engine& engine) override;
    // The browser shows what was drawn once the frame's callback returns.
    void present() override {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    // A page in the background, or in a window that lost the focus, holds the game.
    bool focused() const override { return focused_ && visible_; }
    void setFullscreen(bool on) override;
    bool fullscreen() const override;
    float dpi() const override { return 96.0f * pixelRatio_; }
    Renderer& renderer() override { return *renderer_; }
    bool takeRedrawRequest() override {
        const bool r = redraw_;
        redraw_ = false;
        return r;
    }

    // The events the page's handlers call, public for them only.
    bool onMouse(int type, const EmscriptenMouseEvent& e);
    bool onTouch(int type, const EmscriptenTouchEvent& e);
    bool onKey(int type, const EmscriptenKeyboardEvent& e);
    void onFocus(bool focused);
    void onVisible(bool visible);
    void onResize() { sizeChanged_ = true; }
    void onContextLost();

private:
    HtmlWindow() = default;
    // The canvas's backing store follows its CSS size times the pixel ratio; true when the size changed.
    bool refreshSize();
    void listen();
    // CSS pixels from the canvas's top left to drawable pixels from the bottom left.
    void toPixels(double cssX, double cssY, float& px, float& py) const;
    void queue(InputEvent e) { queued_.push_back(e); }
    // Whatever is held is let go: the page lost the focus, or the finger was taken away by the browser.
    void releaseAll();

    std::unique_ptr<GlRenderer> renderer_;
    int context_ = 0;
    std::vector<InputEvent> queued_;
    std::set<int> keysHeld_;
    // The finger that acts as the pointer; -1 with none down.
    long finger_ = -1;
    bool mouseHeld_ = false;
    int width_ = 0, height_ = 0;
    double cssWidth_ = 1, cssHeight_ = 1;
    float pixelRatio_ = 1.0f;
    bool focused_ = true, redraw_ = true, sizeChanged_ = true, lost_ = false;
    // What the page says, and what the game is told: a tab brought back is away for one more frame (below).
    bool pageVisible_ = true, visible_ = true, returned_ = false;
};

}  // namespace pr

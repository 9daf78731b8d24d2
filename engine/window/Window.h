// The platform layer's window: it turns the platform's events into engine input and shows rendered frames.
// Each backend (SdlWindow, a browser canvas) implements the same calls; the program picks one (app/Backends.h).
#pragma once

#include <memory>
#include <string>

namespace pr {

class Engine;
class Renderer;

struct WindowOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

class Window {
public:
    virtual ~Window() = default;

    // Hands every event waiting since the last call to ENGINE: keys, pointer, controller, size, focus, quit.
    // Never blocks.
    virtual void pollEvents(Engine& engine) = 0;
    // Shows the frame drawn since the last call.
    virtual void present() = 0;
    // The drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // False while the window is minimised or has lost the focus: the game holds still then.
    virtual bool focused() const = 0;
    virtual void setFullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    // The screen's density in dots per inch.
    virtual float dpi() const = 0;
    virtual Renderer& renderer() = 0;
    // True once after the platform lost what the window showed (uncovered, resized): the next frame must be drawn
    // even if nothing in the game changed.
    virtual bool takeRedrawRequest() { return false; }
};

}  // namespace pr

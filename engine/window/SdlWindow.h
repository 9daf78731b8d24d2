// The SDL2 window with an OpenGL 3.3 core context, its input events and its game controllers.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/gl/GlRenderer.h"
#include "engine/window/Window.h"

namespace pr {

class SdlWindow : public Window {
public:
    ~SdlWindow() override;
    // The SDL and OpenGL window; null with ERROR set when there is no display or no usable OpenGL 3.3.
    static std::unique_ptr<Window> create(const WindowOptions& options, std::string& error);

    void pollEvents(Engine& engine) override;
    void present() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool focused() const override { return focused_ && !minimised_; }
    void setFullscreen(bool on) override;
    bool fullscreen() const override { return fullscreen_; }
    float dpi() const override { return dpi_; }
    Renderer& renderer() override { return *renderer_; }
    bool takeRedrawRequest() override {
        bool r = redraw_;
        redraw_ = false;
        return r;
    }
    GlRenderer& glRenderer() { return *renderer_; }

private:
    SdlWindow() = default;
    void handle(const SDL_Event& e, Engine& engine);
    void refreshSize(Engine& engine);
    // SDL reports the mouse in window points from the top; the engine wants drawable pixels from the bottom.
    void toPixels(int x, int y, float& px, float& py) const;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::vector<SDL_GameController*> controllers_;
    int width_ = 0, height_ = 0;
    bool focused_ = true, minimised_ = false, fullscreen_ = false, redraw_ = true;
    float dpi_ = 96.0f;
    // The density last handed to the engine (none yet).
    float handedDpi_ = -1.0f;
};

}  // namespace pr

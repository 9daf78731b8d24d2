// Window events become engine input here; the engine never sees an SDL type.
#include "engine/window/SdlWindow.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"

namespace pr {

namespace {
// SDL's key codes for printable keys are their characters, as the engine's are; F11 is renamed.
int keyCode(SDL_Keycode k) {
    if (k == SDLK_F11) return Key::F11;
    // SDL gives keys without a character, such as arrows and Shift, codes with bit 30 set, so they
    // fail the 128 bound and come out as -1, which handle() drops. Letters arrive unshifted: the A
    // key is 97.
    if (k > 0 && k < 128) return static_cast<int>(k);
    return -1;
}

// A controller's A button is the hold control, its start and back buttons pause.
int controllerKey(Uint8 button) {
    if (button == SDL_CONTROLLER_BUTTON_A) return Key::Space;
    if (button == SDL_CONTROLLER_BUTTON_START || button == SDL_CONTROLLER_BUTTON_BACK) return Key::Escape;
    return -1;
}
}  // namespace

// The object is made once the subsystems are up, because its destructor shuts them down again.
// From then on an early return destroys the half-built window, and the destructor frees just the
// parts that were set.
std::unique_ptr<Window> SdlWindow::create(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // SDL reads these attributes while it creates the window and the context, so they have to be
    // set before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Depth for the 3D view drawn straight to the window; no stencil, which nothing uses and which would make the
    // driver clear depth through a masked read-modify-write.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // With high DPI allowed the drawable can have more pixels than the window has points, which is
    // why toPixels() scales.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Creating the context also makes it current on this thread, which the swap interval and the
    // renderer's setup below depend on.
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // Vertical sync where the display has it; the game caps its own frame rate either way.
    SDL_GL_SetSwapInterval(1);
    w->renderer_ = std::make_unique<GlRenderer>();
    if (!w->renderer_->init(error)) {
        error = "the renderer's shaders do not build: " + error;
        return nullptr;
    }
    w->fullscreen_ = options.fullscreen;
    float ddpi = 0;
    // When the display reports no density, dpi_ keeps its default of 96.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        w->dpi_ = ddpi;
    // Read here so that width() and height() are right before the first pollEvents().
    SDL_GL_GetDrawableSize(w->window_, &w->width_, &w->height_);
    return w;
}

SdlWindow::~SdlWindow() {
    // The teardown runs in reverse of the setup, with the SDL subsystems last. The null checks
    // below serve a create() that stopped part way.
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    // The renderer's GL objects go while their context is still current.
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

void SdlWindow::refreshSize(Engine& engine) {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // A drawable with no area is not passed on, so the engine keeps its last real size, while
    // width() and height() do report the zero.
    if (width_ > 0 && height_ > 0) engine.setScreenSize(width_, height_);
}

void SdlWindow::toPixels(int x, int y, float& px, float& py) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // The scale is drawable pixels per window point, and 1 if the window has no extent, to avoid
    // dividing by zero.
    float sx = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(height_) / static_cast<float>(wh) : 1.0f;
    // The half aims at the centre of the point. With a 1280x720 window on a 2560x1440 drawable,
    // the scale is 2 and point (10, 20) becomes x = 10.5 * 2 = 21 and y = 1440 - 20.5 * 2 = 1399.
    px = (static_cast<float>(x) + 0.5f) * sx;
    py = static_cast<float>(height_) - (static_cast<float>(y) + 0.5f) * sy;
}

void SdlWindow::pollEvents(Engine& engine) {
    // Only a new display's density is handed over, so a script's or a test's own density holds until then.
    if (dpi_ != handedDpi_) engine.platform().setScreenDpi(dpi_);
    handedDpi_ = dpi_;
    // The size is refreshed before the events are drained, since toPixels() converts pointer
    // positions with the stored size.
    refreshSize(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, engine);
}

void SdlWindow::handle(const SDL_Event& e, Engine& engine) {
    Input& in = engine.input();
    float x = 0, y = 0;
    switch (e.type) {
        case SDL_QUIT:
            engine.platform().quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = keyCode(e.key.keysym.sym);
            if (code < 0) break;
            if (e.type == SDL_KEYUP) {
                in.queueKeyUp(code);
            } else if (!e.key.repeat) {
                // Auto-repeat is filtered out above, so a held key queues a single press.
                in.queueKeyDown(code);
                // F11 is still queued for the engine as well as toggling the mode here.
                if (code == Key::F11) setFullscreen(!fullscreen_);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            toPixels(e.button.x, e.button.y, x, y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                in.queuePointerDown(x, y);
            else
                in.queuePointerUp(x, y);
            break;
        case SDL_MOUSEMOTION:
            toPixels(e.motion.x, e.motion.y, x, y);
            in.queuePointerMove(x, y);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event "which" is a device index, as the open call expects, not an instance
            // id. SDL also sends it for controllers already plugged in at start, so no separate
            // scan is needed. The handle stays open until the destructor, because SDL reports
            // buttons just for opened controllers.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Controller buttons go through the same queue as keys, so the engine cannot tell A
            // from the space bar.
            if (int code = controllerKey(e.cbutton.button); code >= 0) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    in.queueKeyDown(code);
                else
                    in.queueKeyUp(code);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Kept apart from focused_, since the two change through separate events;
                    // focused() needs both to be right.
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    in.queuePointerLeave();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Done at once rather than at the next poll, so pointer events later in the
                    // same drain are scaled by the new size.
                    refreshSize(engine);
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
                    float ddpi = 0;
                    // data1 holds the index of the display the window moved to. The new density
                    // reaches the engine at the start of the next pollEvents().
                    if (SDL_GetDisplayDPI(e.window.data1, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi_ = ddpi;
                    break;
                }
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlWindow::present() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::setFullscreen(bool on) {
    // The flag changes only when SDL reports success, so after a failure fullscreen() still tells
    // the real mode and the next F11 tries the same switch again. The desktop variant keeps the
    // display's current resolution.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        Log::line(std::string("Fullscreen could not be switched: ") + SDL_GetError());
}

}  // namespace pr

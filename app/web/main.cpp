// The browser's pendulum-rush: the page's few options arrive as flags (web/pre.js), then the browser's frame callback
// steps the game until it ends. Under node a script or headless run plays through inside start().
#include <emscripten/emscripten.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/WindowRun.h"
#include "app/web/FrameTimes.h"
#include "app/web/WebPage.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RunHooks.h"

namespace pr {

namespace {
// A browser frame comes this much early or late; a frame-rate cap waits for the frame at least this share of a
// period after the last step, so a 120 Hz display steps a 60 frames a second game every other frame.
constexpr double kPeriodShare = 0.75;

// Lives on the heap from main() until the last frame: main returns at once and the browser calls frame().
struct WebSession {
    explicit WebSession(const CommandLine& cl, const char* argv0) : run(cl, argv0), fps(cl.fps) {}
    GameRun run;
    int fps;
    FrameTimes times;
    // The current scene's own frames, for its longest one.
    FrameTimes sceneTimes;
    std::string timedScene;
    PageStatus status;
    double lastStep = 0;
    bool toldStart = false;
    // Set after a frame that left pictures out, until the next frame starts.
    bool paintOpen = false;
};

void publish(WebSession& s) {
    Engine* engine = s.run.engine();
    if (!engine) return;
    const WindowRun* window = s.run.windowRun();
    s.status.frames = window ? window->framesDrawn() : 0;
    s.status.scene = engine->sceneName();
    const auto& summary = RunHooks::summaryText();
    s.status.summary = summary ? summary(*engine) : "";
    s.status.readOnly = engine->store().readOnly();
    s.status.frameMs = s.times.median();
    s.status.longestFrameMs = s.sceneTimes.longestEarly();
    WebPage::publish(s.status);
}

// The idle time between browser frames paints what a frame's share left, one share a task, until the next frame
// steps the game (which may free the pictures the renderer still lists).
void paintBetweenFrames(void* user) {
    auto* s = static_cast<WebSession*>(user);
    WindowRun* window = s->run.windowRun();
    if (!s->paintOpen || !window) return;
    if (window->paintMore())
        emscripten_async_call(paintBetweenFrames, s, 0);
    else
        s->paintOpen = false;
}

void frame(void* user) {
    auto* s = static_cast<WebSession*>(user);
    const double started = emscripten_get_now();
    if (s->fps > 0 && s->lastStep > 0 && started - s->lastStep < kPeriodShare * 1000.0 / s->fps) return;
    s->lastStep = started;
    s->paintOpen = false;
    const bool goesOn = s->run.step();
    const double ms = emscripten_get_now() - started;
    s->times.add(ms);
    if (const Engine* engine = s->run.engine(); engine && engine->sceneName() != s->timedScene) {
        s->timedScene = engine->sceneName();
        s->sceneTimes = FrameTimes();
    }
    s->sceneTimes.add(ms);
    const WindowRun* window = s->run.windowRun();
    // The page's cover stays until a frame shows every picture painted.
    if (s->status.firstFrameAt == 0 && window && window->shownWhole()) s->status.firstFrameAt = emscripten_get_now();
    // Without threads every worker's job runs inside some frame: how long the start-up's worst one took is worth a
    // line.
    if (!s->toldStart && s->times.count() == FrameTimes::kKept) {
        s->toldStart = true;
        Log::line("Start-up frames: the longest of the first " + std::to_string(FrameTimes::kKept) + " took " +
                  fmtNum(s->times.longestEarly()) + " ms (frame " + std::to_string(s->times.longestEarlyFrame()) +
                  "), the median " + fmtNum(s->times.median()) + " ms");
    }
    publish(*s);
    if (goesOn) {
        if (const WindowRun* w = s->run.windowRun(); w && w->shownFrame() && !w->shownWhole()) {
            s->paintOpen = true;
            emscripten_async_call(paintBetweenFrames, s, 0);
        }
        return;
    }
    emscripten_cancel_main_loop();
    const int status = s->run.finish();
    delete s;
    WebPage::showEnded(status);
}
}  // namespace

}  // namespace pr

int main(int argc, char** argv) {
    pr::CommandLine cl;
    std::string error;
    if (const auto status = pr::CommandLine::answer(argc, argv, cl, error)) {
        if (!error.empty()) pr::WebPage::showError("The game cannot start: " + error + ".");
        return *status;
    }
    auto* session = new pr::WebSession(cl, argv[0]);
    if (const std::string why = pr::WebPage::memoryOnlyWhy(); !why.empty()) {
        pr::Log::line("Progress is kept for this visit only: " + why);
        session->status.memoryOnly = true;
    }
    const int status = session->run.start();
    if (status >= 0) {
        // A script, a headless run or an error: it has already run to its end.
        delete session;
        pr::WebPage::showEnded(status);
        return status;
    }
    emscripten_set_main_loop_arg(pr::frame, session, 0, false);
    return 0;
}

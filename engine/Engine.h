// The engine: owns every service and runs one frame at a time in a fixed order.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/CallScheduler.h"
#include "engine/EngineSlots.h"
#include "engine/MainThreadQueue.h"
#include "engine/Platform.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneLoadOperation.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/adsdk/SandboxAdNetwork.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/net/WebService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/AssetStore.h"
#include "engine/ui/OverlayLayer.h"
#include "engine/ui/UiPointer.h"

namespace pr {

class Material;
class ObjectTemplate;
class ClassRegistry;
class Behaviour;

struct EngineOptions {
    std::filesystem::path assetRoot;
    // No data folder: the settings store lives in memory only.
    std::optional<std::filesystem::path> dataDir;
    // Not empty: nothing is written to the data folder (the store keeps its values in memory), for this reason.
    std::string dataReadOnly;
    double fixedFrame = 1.0 / 60.0;
    std::uint64_t seed = 12345;
    // Windowed runs clamp long frames (a breakpoint, a dragged window) to this.
    double maxFrame = 0.1;
    // Web requests go to the real network; otherwise to the scripted responder, which starts offline.
    bool netOnline = false;
    // Makes the real network's transport (the program's choice); none: the game cannot go online.
    NetworkFactory network;
    // The ad network: a sandbox that never leaves the machine.
    SandboxSettings ads;
    // Where analytics events are posted; empty: they are only kept in the data folder.
    std::string analyticsCollector;
    // Who the program is, as the platform reports it; the program fills these in, the engine knows no game.
    std::string appId;
    std::string version;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; there is one at a time.
    static Engine& get();
    static bool exists();

    Time& time() { return time_; }
    World& world() { return world_; }
    RoutineScheduler& routines() { return routines_; }
    CallScheduler& calls() { return calls_; }
    PhysicsWorld& physics() { return physics_; }
    AudioMixer& audio() { return audio_; }
    Input& input() { return input_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    SettingsStore& store() { return *store_; }
    Platform& platform() { return platform_; }
    AssetStore& assets() { return assets_; }
    // Drawn above every canvas and first to catch a press.
    OverlayLayer& overlay() { return overlay_; }
    WebService& web() { return web_; }
    AnalyticsService& analytics() { return *analytics_; }
    // The ad SDK the game talks to, and the sandbox network behind it (for scripts, tests and the window).
    AdSdk& ads() { return *adSandbox_; }
    SandboxAdNetwork& adSandbox() { return *adSandbox_; }
    const ClassRegistry& registry() const;
    // Game-side state that lives as long as this engine (the run state, the level record): made on first use,
    // freed after the world, so a new engine starts the game afresh.
    template <class T>
    T& slot() {
        return slots_.get<T>();
    }
    const EngineOptions& options() const { return options_; }

    // One frame of REALDT seconds, in the fixed order; never blocks.
    void step(double realDt);
    // A headless frame of the fixed frame time.
    void stepFixed() { step(options_.fixedFrame); }
    // A windowed frame: the clock's time with long frames clamped.
    void stepClock(double measuredDt) { step(measuredDt > options_.maxFrame ? options_.maxFrame : measuredDt); }

    // Replaces the current scene at the end of this frame. An unknown scene logs one line and changes nothing.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    // Loads in the background; the scene replaces the current one on a later frame.
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);
    // Loads at once, between frames only (start-up and scripts); false with the error logged when the scene
    // is unknown or bad. Inside a frame it would free objects that are being iterated: use loadScene there.
    bool loadSceneNow(const std::string& name, std::string* error = nullptr);
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const { return sceneIndex_; }
    int sceneLoadCount() const { return sceneLoads_; }
    // The scene name at BUILDINDEX, or empty.
    std::string sceneAt(int buildIndex);

    // Clones the template at a world position and rotation, running its creation hooks now.
    SceneObject* instantiate(const ObjectTemplate& t, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    void destroy(SceneObject* obj, double delay = 0.0) { world_.destroy(obj, delay); }
    void keepAcrossScenes(SceneObject* obj) { world_.markPersistent(obj); }

    // The screen in pixels (headless: 1280 x 720); the window sets it on resize. Sizes below 1 count as 1.
    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    const std::shared_ptr<Material>& skybox() const { return skybox_; }
    void setSkybox(std::shared_ptr<Material> m) { skybox_ = std::move(m); }

    // Safe from any thread: the routine is made and started at the next frame, on the main thread, owned by
    // OWNER (dropped if the owner is gone or inactive by then) or by nobody when OWNER was never set.
    // The Ref is made on the main thread beforehand; copying it elsewhere is safe.
    void postRoutine(std::function<Routine()> make, Ref<Behaviour> owner = {});

    // The game or the platform asked to quit.
    bool quitRequested() const { return platform_.quitRequested(); }
    // Flushes the store; called on exit.
    void shutdown();

private:
    bool sceneExists(const std::string& name, bool logMissing);
    void applySceneChange();
    bool performLoad(const std::string& name, std::string* error);

    EngineOptions options_;
    Time time_;
    RoutineScheduler routines_{time_};
    CallScheduler calls_{time_};
    PhysicsWorld physics_;
    AudioMixer audio_;
    Input input_;
    MainThreadQueue mainThread_;
    Platform platform_;
    AssetStore assets_;
    OverlayLayer overlay_;
    WebService web_{mainThread_};
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<SandboxAdNetwork> adSandbox_;
    UiPointer uiPointer_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    // The screen the last frame saw, so behaviours hear of a change once.
    int seenWidth_ = 1280;
    int seenHeight_ = 720;
    float seenDpi_ = 96.0f;
    std::unique_ptr<SettingsStore> store_;
    std::shared_ptr<Material> skybox_;
    std::string sceneName_;
    int sceneIndex_ = -1;
    int sceneLoads_ = 0;
    bool inFrame_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::optional<std::string> pendingScene_;
    std::shared_ptr<SceneLoadOperation> pendingAsync_;
    EngineSlots slots_;
    // Declared last: objects leave the world before the services they use go away.
    World world_{routines_, calls_, time_, physics_, audio_};
};

}  // namespace pr

// The frame order lives in step(), in one place.
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <filesystem>

#include "engine/Behaviour.h"
#include "engine/ClassRegistry.h"
#include "engine/EngineClasses.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RunHooks.h"
#include "engine/render/Material.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/PortraitLayout.h"

namespace pr {

namespace {
Engine* gEngine = nullptr;
// A background load reports progress on one frame and completes on the next.
constexpr int kAsyncLoadFrames = 2;
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)), assets_(options_.assetRoot) {
    assert(!gEngine && "only one engine may run at a time");
    gEngine = this;
    Random::seed(options_.seed);
    platform_.setAppId(options_.appId);
    platform_.setVersion(options_.version);
    store_ = options_.dataDir ? std::make_unique<SettingsStore>(*options_.dataDir) : std::make_unique<SettingsStore>();
    // The data folder's check has said why in its own line.
    if (!options_.dataReadOnly.empty()) store_->setReadOnly(options_.dataReadOnly, false);
    web_.setNetwork(options_.network);
    if (options_.netOnline) web_.goOnline();
    // A read-only data folder gets no analytics file either.
    const bool writable = options_.dataReadOnly.empty();
    analytics_ = std::make_unique<AnalyticsService>(writable ? options_.dataDir : std::nullopt, web_);
    analytics_->setCollector(options_.analyticsCollector);
    adSandbox_ = std::make_unique<SandboxAdNetwork>(options_.ads, overlay_);
    registerEngineAssetKinds(assets_);
    assets_.checkTemplate = [this](const ObjectTemplate& t) {
        SceneBuilder trial(world_, assets_, ClassRegistry::global());
        trial.buildTemplate(t);
    };
}

Engine::~Engine() {
    shutdown();
    gEngine = nullptr;
}

Engine& Engine::get() {
    assert(gEngine && "no engine is running");
    return *gEngine;
}

bool Engine::exists() {
    return gEngine != nullptr;
}

const ClassRegistry& Engine::registry() const {
    return ClassRegistry::global();
}

void Engine::shutdown() {
    if (store_) store_->flush();
}

void Engine::step(double realDt) {
    assert(!inFrame_ && "step called from inside a frame");
    inFrame_ = true;
    time_.beginFrame(realDt);
    // The platform's services hand over what is due: web answers, ad events (raised on the ad network's thread,
    // their handlers' work queued for the main thread below), analytics batches.
    web_.tick(time_.realTime());
    adSandbox_->setScreen(static_cast<float>(screenWidth_), static_cast<float>(screenHeight_), platform_.screenDpi());
    const bool screenChanged =
        screenWidth_ != seenWidth_ || screenHeight_ != seenHeight_ || platform_.screenDpi() != seenDpi_;
    seenWidth_ = screenWidth_;
    seenHeight_ = screenHeight_;
    seenDpi_ = platform_.screenDpi();
    adSandbox_->tick(time_.realTime());
    analytics_->tick(time_.realTime());
    input_.beginFrame();
    uiPointer_.dispatch(input_, world_, overlay_, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
    mainThread_.drain();
    // After the banners' layout for the new screen, before the frame's hooks see it.
    if (screenChanged) world_.runScreenChangeHooks();
    world_.runFirstFrameHooks();
    world_.runFrameHooks();
    world_.runEngineFrames(time_.deltaTime());
    routines_.tick();
    calls_.tick();
    physics_.simulate(time_.deltaTime());
    applySceneChange();
    world_.processDestroys();
    // The store's one-second flush runs on the wall clock: a headless run at thousands of frames a second
    // must not sync the disk for every simulated second, and a crash still loses at most one real second.
    store_->tick(std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count());
    inFrame_ = false;
}

void Engine::setScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

std::string Engine::sceneAt(int buildIndex) {
    const auto& list = assets_.buildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(buildIndex)];
}

bool Engine::sceneExists(const std::string& name, bool logMissing) {
    const auto& list = assets_.buildList();
    for (const auto& s : list)
        if (s == name) return true;
    if (logMissing) Log::line("Scene '" + name + "' couldn't be loaded: it is not in the build list");
    return false;
}

bool Engine::loadScene(const std::string& name) {
    if (!sceneExists(name, true)) return false;
    pendingScene_ = name;
    return true;
}

bool Engine::loadScene(int buildIndex) {
    std::string name = sceneAt(buildIndex);
    if (name.empty()) {
        Log::line("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such index");
        return false;
    }
    return loadScene(name);
}

std::shared_ptr<SceneLoadOperation> Engine::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->scene = name;
    if (!sceneExists(name, true)) {
        op->isDone = op->failed = true;
        return op;
    }
    pendingAsync_ = op;
    return op;
}

std::shared_ptr<SceneLoadOperation> Engine::loadSceneAsync(int buildIndex) {
    std::string name = sceneAt(buildIndex);
    if (name.empty()) {
        Log::line("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such index");
        auto op = std::make_shared<SceneLoadOperation>();
        op->isDone = op->failed = true;
        return op;
    }
    return loadSceneAsync(name);
}

void Engine::applySceneChange() {
    if (pendingAsync_) {
        auto op = pendingAsync_;
        if (++op->framesWaited < kAsyncLoadFrames) {
            op->progress = 0.9f;
        } else {
            pendingAsync_.reset();
            op->failed = !performLoad(op->scene, nullptr);
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
    if (pendingScene_) {
        std::string name = *pendingScene_;
        pendingScene_.reset();
        performLoad(name, nullptr);
    }
}

bool Engine::loadSceneNow(const std::string& name, std::string* error) {
    assert(!inFrame_ && "loadSceneNow inside a frame; use loadScene");
    // Without asserts, a load asked for inside a frame waits for the frame's scene change.
    if (inFrame_) return loadScene(name);
    if (!sceneExists(name, true)) {
        if (error) *error = "Scene '" + name + "' is not in the build list";
        return false;
    }
    if (!performLoad(name, error)) return false;
    // Loads asked for by the scene just replaced belonged to it; the new scene starts without them.
    pendingScene_.reset();
    if (pendingAsync_) {
        pendingAsync_->failed = pendingAsync_->isDone = true;
        pendingAsync_.reset();
    }
    return true;
}

bool Engine::performLoad(const std::string& name, std::string* error) {
    std::string display = "scenes/" + name + ".json";
    std::vector<std::unique_ptr<SceneObject>> staged;
    std::shared_ptr<Material> sky;
    try {
        nlohmann::json doc = readJsonFile(assets_.sceneFile(name), display);
        if (!doc.is_object()) throw ContentError(display, "", "", "a scene file must be a JSON object");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "skybox")
                throw ContentError(display, "", it.key(), "unknown scene member");
        if (auto s = doc.find("skybox"); s != doc.end() && !s->is_null()) {
            if (!s->is_string()) throw ContentError(display, "", "skybox", "expected a material name");
            try {
                sky = std::dynamic_pointer_cast<Material>(assets_.load("material", s->get<std::string>()));
            } catch (const ContentError& e) {
                throw ContentError(display, "", "skybox", e.what());
            }
        }
        SceneBuilder builder(world_, assets_, ClassRegistry::global());
        auto objects = doc.find("objects");
        if (objects != doc.end()) staged = builder.buildObjects(*objects, display);
        // Placements for screens taller than wide live beside the scene, so the scene file keeps its landscape layout.
        const auto layout = PortraitLayout::fileFor(assets_.root(), name);
        std::error_code ec;
        if (std::filesystem::is_regular_file(layout, ec)) {
            const std::string layoutName = "layouts/" + name + ".portrait.json";
            PortraitLayout::apply(readJsonFile(layout, layoutName), staged, layoutName);
        }
    } catch (const ContentError& e) {
        std::string msg = std::string("Scene refused: ") + e.what();
        Log::line(msg);
        if (error) *error = msg;
        return false;
    }
    store_->flush();
    world_.unloadNonPersistent();
    skybox_ = std::move(sky);
    sceneName_ = name;
    sceneIndex_ = -1;
    const auto& list = assets_.buildList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) sceneIndex_ = static_cast<int>(i);
    ++sceneLoads_;
    for (const RunHooks::SceneStart& hook : RunHooks::sceneStartHooks()) hook(*this);
    world_.adopt(std::move(staged));
    return true;
}

void Engine::postRoutine(std::function<Routine()> make, Ref<Behaviour> owner) {
    // The owner is only looked at on the main thread, when the action runs.
    mainThread_.post([this, make = std::move(make), owner] {
        Behaviour* b = owner.get();
        if (owner.wasSet() && (!b || !b->object().activeInHierarchy())) return;
        routines_.start(make(), b);
    });
}

SceneObject* Engine::instantiate(const ObjectTemplate& t, const Vec3& position, const Quat& rotation,
                                 SceneObject* parent) {
    std::unique_ptr<SceneObject> root;
    try {
        SceneBuilder builder(world_, assets_, ClassRegistry::global());
        root = builder.buildTemplate(t);
    } catch (const ContentError& e) {
        // The template was checked when it was loaded, so this only happens if its assets vanished since.
        Log::line(std::string("Clone refused: ") + e.what());
        return nullptr;
    }
    root->name += "(Clone)";
    root->transform().setPositionAndRotation(position, rotation);
    SceneObject* raw = root.get();
    world_.adopt(std::move(root), nullptr);
    if (parent && raw->alive()) raw->setParent(parent, true);
    return raw;
}

}  // namespace pr

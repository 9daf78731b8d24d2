// Hooks the game offers the program around a run: per-frame drivers (the autoplay bot) and the run summary.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pr {

class Engine;

class RunHooks {
public:
    // A driver acts before every frame; the factory makes a fresh one for each run.
    using Driver = std::function<void(Engine&)>;
    using DriverFactory = std::function<Driver()>;

    static void addDriver(const std::string& name, DriverFactory f) { drivers()[name] = std::move(f); }
    static DriverFactory findDriver(const std::string& name) {
        auto it = drivers().find(name);
        return it == drivers().end() ? DriverFactory() : it->second;
    }
    // The game's part of the one-line summary printed after a headless run.
    static void setSummary(std::function<std::string(Engine&)> f) { summary() = std::move(f); }
    static const std::function<std::string(Engine&)>& summaryText() { return summary(); }

    // The game says when its run is over (a headless autoplay run without --seconds stops there).
    static void setRunOver(std::function<bool(Engine&)> f) { runOver() = std::move(f); }
    static const std::function<bool(Engine&)>& runOverTest() { return runOver(); }

    // Runs as each scene's objects are about to be created, before any of them is: the game's stored choices that
    // must hold from a scene's first moment (the sound switch).
    using SceneStart = std::function<void(Engine&)>;
    static void addSceneStart(SceneStart f) { sceneStarts().push_back(std::move(f)); }
    static const std::vector<SceneStart>& sceneStartHooks() { return sceneStarts(); }

private:
    static std::vector<SceneStart>& sceneStarts() {
        static std::vector<SceneStart> s;
        return s;
    }
    static std::function<bool(Engine&)>& runOver() {
        static std::function<bool(Engine&)> r;
        return r;
    }
    static std::map<std::string, DriverFactory>& drivers() {
        static std::map<std::string, DriverFactory> d;
        return d;
    }
    static std::function<std::string(Engine&)>& summary() {
        static std::function<std::string(Engine&)> s;
        return s;
    }
};

}  // namespace pr

// An analytics service on a fresh data folder with a web service of its own, stepped by hand as the engine steps them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/net/ScriptedResponder.h"
#include "engine/net/WebService.h"

namespace pr::test {

class AnalyticsRig {
public:
    static constexpr const char* kCollector = "http://127.0.0.1:9/collect";

    explicit AnalyticsRig(bool withFolder = true) : withFolder_(withFolder) {
        Log::setEchoStderr(false);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        logStart = Log::capturedCount();
        restart();
    }
    ~AnalyticsRig() {
        service.reset();
        std::filesystem::remove_all(dir);
        Log::setEchoStderr(true);
    }

    // The game ends and starts again on the same folder: a new service and a new web service (offline).
    void restart() {
        service.reset();
        web = std::make_unique<WebService>(queue);
        service = std::make_unique<AnalyticsService>(withFolder_ ? std::optional(data) : std::nullopt, *web);
    }
    // One frame start DT seconds after the last: web answers first, then the service, as the engine does.
    void step(double dt) {
        now += dt;
        web->tick(now);
        service->tick(now);
    }
    void stepFor(double seconds, double dt = 0.1) {
        const double end = now + seconds;
        while (now < end - 1e-9) step(dt);
    }
    ScriptedResponder& responder() { return web->responder(); }
    void send(const std::string& name, std::vector<std::pair<std::string, std::string>> params = {}) {
        service->send(name, std::move(params), now);
    }

    std::filesystem::path file() const { return data / "analytics.jsonl"; }
    std::string text() const {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The file's lines without their newlines.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(text());
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    void write(const std::string& content) const {
        std::filesystem::create_directories(data);
        std::ofstream(file(), std::ios::binary) << content;
    }
    // Log lines since the rig started that begin with PREFIX.
    int logCount(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : Log::capturedSince(logStart)) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / folderName();
    std::filesystem::path data = dir / "data";
    MainThreadQueue queue;
    std::unique_ptr<WebService> web;
    std::unique_ptr<AnalyticsService> service;
    double now = 0.0;
    std::size_t logStart = 0;

private:
    static std::string folderName() {
        std::string name = "pr-analytics-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        return name;
    }

    bool withFolder_;
};

}  // namespace pr::test

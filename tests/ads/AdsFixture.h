// A headless engine over the game's own content, opened at the main menu so the ads and analytics objects exist.
#pragma once

#include <cmath>
#include <string>

#include "ads/AdController.h"
#include "ads/AdmobAdListener.h"
#include "ads/AdsManager.h"
#include "ads/BgManager.h"
#include "ads/InternetCheck.h"
#include "ads/MediationInitialization.h"
#include "engine/net/ScriptedResponder.h"
#include "engine/net/WebService.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

class AdsFixture : public EngineFixture {
protected:
    static constexpr const char* kVersion = "4.5.6";

    void SetUp() override { begin(); }
    // A fresh game; ONLINE says whether the internet check will reach the network.
    void begin(bool online = true, SandboxSettings ads = {}) {
        Log::setEchoStderr(false);
        engine.reset();
        EngineOptions o;
        o.assetRoot = PR_ASSET_DIR;
        o.version = kVersion;
        o.ads = ads;
        engine.emplace(o);
        eng().web().responder().setOnline(online);
        logStart = Log::capturedCount();
    }
    // The main menu's first frames: the ads object is made and its start-up runs to its end.
    void openMenu(double settle = 1.0) {
        ASSERT_TRUE(eng().loadSceneNow("MainMenu"));
        seconds(settle);
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }

    AdmobAdListener& manager() { return *AdmobAdListener::current(); }
    AdsManager& facade() { return *AdsManager::current(); }
    SandboxAdNetwork& net() { return eng().adSandbox(); }
    // Requests the network received for units in ROLE ("static", "video", "rewarded", "banner", "native").
    std::size_t requests(const std::string& role) {
        std::size_t n = 0;
        for (const auto& [serial, r] : AdmobAdListener::statics().unitRoles)
            if (r == role) n += net().requestsOf(serial);
        return n;
    }
    // Analytics events named NAME whose one parameter is the version = VALUE.
    int events(const std::string& name, const std::string& value) {
        int n = 0;
        for (const AnalyticsEvent& e : eng().analytics().recent())
            n += e.name == name && e.params.size() == 1 && e.params[0].first == kVersion && e.params[0].second == value;
        return n;
    }
    // The index of the first log line since the test's mark equal to LINE, or -1.
    int logIndex(const std::string& line) {
        const auto lines = logLines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace pr::test

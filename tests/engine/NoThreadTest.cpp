// Tests for a process that cannot start threads: each place that would start one does the work on the calling thread
// or fails its requests cleanly, and says so once.
#include "engine/ThreadStarter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/adsdk/SandboxCourier.h"
#include "engine/audio/AudioClip.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/net/WebRequest.h"
#include "engine/net/curl/CurlTransport.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"

namespace pr {
namespace {

// Makes the engine refuse to start threads, then drives texture painting, sound rendering, ad
// event delivery and web requests through their usual calls. The tests look at results straight
// after the call, or after one queue drain for web requests, since no worker could finish the work
// later. The refusal is a process-wide switch that teardown must turn back, or later tests in the
// same process would inherit it. Log lines are counted from a mark taken in setup, so earlier
// output does not disturb the counts.
class NoThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoStderr(false);
        ThreadStarter::setRefusing(true);
        mark = Log::capturedCount();
    }
    void TearDown() override {
        ThreadStarter::setRefusing(false);
        Log::setEchoStderr(true);
    }
    // The lines logged since the test began that say FALLBACK.
    int linesSaying(const std::string& fallback) const {
        int n = 0;
        // Searching backwards from position 0 can match at the start of the line alone; a line
        // that meets both conditions adds 1.
        for (const std::string& line : Log::capturedSince(mark))
            n += line.rfind("Cannot start a thread", 0) == 0 && line.find(fallback) != std::string::npos;
        return n;
    }
    std::size_t mark = 0;
};

std::shared_ptr<Texture> drawing(int radius) {
    const auto j = nlohmann::json::parse(R"({"width": 32, "height": 32, "shapes": [{"shape": "circle",
        "center": [16, 16], "radius": )" +
                                         std::to_string(radius) + "}]}");
    // The JSON is passed by pointer and dies on return, so nothing may read it through the texture
    // afterwards.
    return Texture::load({"textures/Test", "", "textures/Test.json", &j});
}

std::shared_ptr<AudioClip> synthClip() {
    const auto j = nlohmann::json::parse(R"({"synth": {"tracks": [{"notes": ["A4"]}]}})");
    return AudioClip::load({"audio/Test", "", "audio/Test.json", &j});
}

TEST_F(NoThreadTest, TexturesArePaintedOnTheCallingThread) {
    const auto a = drawing(4), b = drawing(8), c = drawing(12);
    // Three textures go in as one batch and must log a single line between them.
    GlTextureCache::preparePixels({a.get(), b.get(), c.get()});
    for (const auto& t : {a, b, c}) EXPECT_TRUE(t->pixelsMade());
    EXPECT_EQ(linesSaying("the textures are painted on the main thread"), 1);
}

TEST_F(NoThreadTest, SoundsAreMadeOnTheCallingThreadAndSaidOnce) {
    for (int i = 0; i < 2; ++i) {
        const auto clip = synthClip();
        const auto ready = clip->renderAsync();
        // A zero wait just polls: ready means the sound was made before renderAsync returned, and
        // a deferred future would fail here too.
        ASSERT_EQ(ready.wait_for(std::chrono::seconds(0)), std::future_status::ready);
        ASSERT_TRUE(ready.get());
        EXPECT_GT(ready.get()->samples.size(), 0u);
        // The same pointer comes back, so the clip kept the samples it handed out.
        EXPECT_EQ(clip->samplesIfReady(), ready.get());
    }
    EXPECT_EQ(linesSaying("sounds are made on the main thread"), 1);
}

TEST_F(NoThreadTest, AdEventsAreDeliveredInOrderOnTheCallingThread) {
    SandboxCourier courier;
    std::vector<int> heard;
    // The middle handler throws; the 2 after it must still be heard, and the exception must not
    // leave deliver.
    const std::vector<std::function<void()>> batch = {
        [&] { heard.push_back(1); }, [] { throw std::runtime_error("bad handler"); }, [&] { heard.push_back(2); }};
    courier.deliver(batch);
    courier.deliver(batch);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_FALSE(courier.running());
    EXPECT_EQ(linesSaying("ad events are delivered on the main thread"), 1);
}

TEST_F(NoThreadTest, WebRequestsFailCleanly) {
    MainThreadQueue queue;
    CurlTransport transport;
    auto request = std::make_shared<WebRequest>("GET", "http://127.0.0.1:9/", "", "", 5.0);
    transport.start(request, queue);
    // Completion is checked after a drain because start is given this queue to work with.
    queue.drain();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebResult::ConnectionError);
    EXPECT_EQ(request->error(), "the network could not start");
    // A request that failed to start must not stay counted as in flight.
    EXPECT_EQ(transport.inFlight(), 0u);
    EXPECT_EQ(linesSaying("web requests fail"), 1);
}

}  // namespace
}  // namespace pr

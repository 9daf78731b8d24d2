// The promotion against a loopback server whose feed gives thousands of games the same id, on the real network: one
// picture per promotion, a few transfers at once, few files held, nothing left running once the scene is left, and
// a quick quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "app/ProcessSampler.h"
#include "engine/net/WebService.h"
#include "engine/net/WebTransport.h"
#include "engine/net/curl/CurlTransport.h"
#include "promo/CrossPromo.h"
#include "promo/PromoBanner.h"
#include "promo/PromoIcon.h"
#include "tests/engine/AtOnceCounter.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/LoopbackServer.h"
#include "tests/engine/OnlineWeb.h"
#include "tests/engine/TestImages.h"

namespace pr::test {

namespace {
using namespace std::chrono_literals;
constexpr int kGames = 7000;
constexpr double kSlack = 1.5;
}  // namespace

class PromoFloodTest : public EngineFixture {
protected:
    void SetUp() override {
        server.http().Get("/feed.xml", [this](const httplib::Request&, httplib::Response& res) {
            ++feeds;
            res.set_content(feed, "text/xml");
        });
        // A slow picture server: every picture is still on its way when the scene is left.
        server.http().Get(R"(/t/\d+\.png)", [this](const httplib::Request&, httplib::Response& res) {
            const AtOnceCounter::Visit visit(atOnce);
            ++pictures;
            for (int i = 0; i < 2000 && !closing; ++i) std::this_thread::sleep_for(5ms);
            res.set_content(picture, "image/png");
        });
        ASSERT_TRUE(server.start());
        std::string xml = "<games><count id=\"3\"/>";
        for (int i = 0; i < kGames; ++i)
            xml += "<game id=\"1\"><promoText>Game " + std::to_string(i) + "</promoText><thumbURL>" +
                   server.url("/t/" + std::to_string(i) + ".png") + "</thumbURL><Link>https://store.example/g" +
                   std::to_string(i) + "</Link></game>";
        feed = xml + "</games>";

        Log::setEchoStderr(false);
        EngineOptions o;
        o.assetRoot = std::filesystem::path(PR_TEST_DATA) / "promo/data/fanout";
        o.netOnline = true;
        o.network = CurlTransport::factory();
        engine.emplace(o);
        logStart = Log::capturedCount();
        ASSERT_TRUE(eng().loadSceneNow("Promos"));
        // Before their first frame, which sends the feed requests.
        const std::string url = server.url("/feed.xml");
        at("Promo/CrossPromo")->getComponent<CrossPromo>()->crossPromoXMLUrlWeb = url;
        at("Tiles/Banner")->getComponent<PromoBanner>()->crossPromoXMLUrlWeb = url;
        at("Tiles/Icon")->getComponent<PromoIcon>()->crossPromoXMLUrlWeb = url;
    }
    void TearDown() override {
        engine.reset();
        closing = true;
        Log::setEchoStderr(true);
    }
    // Frames with real time passing, until DONE holds or LIMIT passes.
    template <class Done>
    bool framesUntil(Done done, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            eng().stepFixed();
            std::this_thread::sleep_for(2ms);
        }
        return done();
    }

    std::string feed;
    const std::string picture = TestImages::png(8, 8, 4);
    std::atomic<bool> closing{false};
    std::atomic<int> feeds{0}, pictures{0};
    AtOnceCounter atOnce;
    LoopbackServer server;
};

TEST_F(PromoFloodTest, ASameIdFeedStartsOnePicturePerPromotionAndLeavingTheSceneEndsThem) {
    const long filesBefore = ProcessSampler::openFiles();
    long mostFiles = 0;
    ASSERT_TRUE(framesUntil(
        [&] {
            mostFiles = std::max(mostFiles, ProcessSampler::openFiles());
            return pictures.load() >= 3;
        },
        10s))
        << ::testing::PrintToString(logLines());
    // A moment more in which a fan-out would have shown itself.
    framesUntil([] { return false; }, 500ms);
    EXPECT_EQ(feeds.load(), 3);
    EXPECT_EQ(pictures.load(), 3);
    EXPECT_EQ(eng().web().inFlight(), 3u);
    EXPECT_LT(mostFiles - filesBefore, 10 * static_cast<long>(WebTransport::kMaxTransfersAtOnce));

    ASSERT_TRUE(eng().loadSceneNow("Empty"));
    eng().stepFixed();
    EXPECT_EQ(eng().web().inFlight(), 0u) << "the pictures of the scene left behind are aborted";
    framesUntil([] { return false; }, 300ms);
    EXPECT_EQ(pictures.load(), 3);
    EXPECT_LT(OnlineWeb::secondsOf([&] { engine.reset(); }), kSlack);
    EXPECT_LE(atOnce.most(), static_cast<int>(WebTransport::kMaxTransfersAtOnce));
}

}  // namespace pr::test

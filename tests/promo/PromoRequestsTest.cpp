// The promotion's web requests: one image download per pick however many games carry the chosen id, none for a pick
// that met the game itself, and a request whose routine ends before its answer is aborted.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/net/ScriptedResponder.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"
#include "promo/CrossPromo.h"
#include "promo/PromoBanner.h"
#include "promo/PromoIcon.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

namespace {
constexpr const char* kFeedUrl = "https://promo.pendulumrush.example/Int_Zant_Google.xml";
// Every game's picture is 10 pixels wide but the one that should show, which is 20.
constexpr const char* kThumbUrl = "https://promo.pendulumrush.example/t1.png";
constexpr const char* kShownUrl = "https://promo.pendulumrush.example/t2.png";
constexpr const char* kAppId = "com.pendulumrush.game";

struct Game {
    int id;
    std::string text;
    std::string thumb = kThumbUrl;
    std::string link = "https://store.example/apps/other";
};

std::string feed(int count, const std::vector<Game>& games) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<games><count id=\"" + std::to_string(count) + "\"/>";
    for (const Game& g : games)
        xml += "<game id=\"" + std::to_string(g.id) + "\"><promoText>" + g.text + "</promoText><thumbURL>" + g.thumb +
               "</thumbURL><Link>" + g.link + "</Link></game>";
    return xml + "</games>";
}

// A thousands-strong feed of one id: the last game is the one to show.
std::string sameIdFeed(int games) {
    std::vector<Game> list;
    for (int i = 1; i < games; ++i) list.push_back({1, "Game " + std::to_string(i)});
    list.push_back({1, "Last game", kShownUrl});
    return feed(1, list);
}

std::string dataFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(PR_TEST_DATA) / "promo/data" / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
}  // namespace

class PromoRequestsTest : public EngineFixture {
protected:
    // A fresh engine with the three promotion forms' scene; images answer after IMAGE_DELAY, the feed after
    // FEED_DELAY seconds.
    void begin(const std::string& feedXml, double feedDelay = 0.0, double imageDelay = 0.0) {
        startEngine("promo/data/fanout");
        eng().platform().setAppId(kAppId);
        net().serve(kFeedUrl, feedXml, feedDelay);
        net().serve(kThumbUrl, dataFile("t1.png"), imageDelay);
        net().serve(kShownUrl, dataFile("t2.png"), imageDelay);
        ASSERT_TRUE(eng().loadSceneNow("Promos"));
    }
    ScriptedResponder& net() { return eng().web().responder(); }
    CrossPromo* cross() { return at("Promo/CrossPromo")->getComponent<CrossPromo>(); }
    PromoTile* banner() { return at("Tiles/Banner")->getComponent<PromoBanner>(); }
    PromoTile* icon() { return at("Tiles/Icon")->getComponent<PromoIcon>(); }
};

TEST_F(PromoRequestsTest, EachPickDownloadsOnePictureTheLastMatchingGames) {
    struct Case {
        const char* what;
        std::string feed;
        // Feeds and pictures asked for by the three objects together.
        std::size_t requests;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"3,000 games with the chosen id", sameIdFeed(3000), 3 + 3, "Last game"},
        // Pick 1 meets the game itself after two others: a refetch and no picture; pick 2 is shown.
        {"the game itself after two matches",
         feed(2, {{1, "Game A"},
                  {1, "Game B"},
                  {1, "This very game", kThumbUrl, std::string("https://store.example/apps/") + kAppId},
                  {1, "Game C"},
                  {2, "Game D", kShownUrl}}),
         3 * 2 + 3, "Game D"},
    };
    for (const Case& c : cases) {
        begin(c.feed);
        frames(6);
        EXPECT_EQ(net().received(), c.requests) << c.what;
        EXPECT_EQ(cross()->promoText, c.shown) << c.what;
        ASSERT_TRUE(cross()->thumbRequest) << c.what;
        EXPECT_EQ(cross()->thumbRequest->url(), kShownUrl) << c.what;
        cross()->showOrlimAds();
        ASSERT_TRUE(cross()->imgPromo512->texture) << c.what;
        EXPECT_EQ(cross()->imgPromo512->texture->width, 20) << c.what;
        for (PromoTile* tile : {banner(), icon()}) {
            EXPECT_EQ(tile->promoText, c.shown) << c.what << " " << tile->className();
            ASSERT_TRUE(tile->promoImage->texture) << c.what << " " << tile->className();
            EXPECT_EQ(tile->promoImage->texture->width, 20) << c.what << " " << tile->className();
        }
        EXPECT_EQ(at("Tiles/Banner/Text")->getComponent<Text>()->text, c.shown) << c.what;
        EXPECT_EQ(at("Tiles/Icon/Name")->getComponent<Text>()->text, c.shown) << c.what;
    }
}

TEST_F(PromoRequestsTest, ARequestStillOutWhenItsRoutineEndsIsAborted) {
    struct Case {
        const char* what;
        double feedDelay, imageDelay;
        // Frames before the objects go: one sends the feeds, two more have the pictures asked for.
        int frames;
        bool unload;
    };
    const Case cases[] = {
        {"feeds, scene left", 5.0, 0.0, 1, true},
        {"pictures, scene left", 0.0, 5.0, 3, true},
        {"feeds, routines stopped", 5.0, 0.0, 1, false},
        {"pictures, routines stopped", 0.0, 5.0, 3, false},
    };
    for (const Case& c : cases) {
        begin(feed(1, {{1, "Game 1"}}), c.feedDelay, c.imageDelay);
        frames(c.frames);
        ASSERT_EQ(eng().web().inFlight(), 3u) << c.what;
        if (c.unload) {
            ASSERT_TRUE(eng().loadSceneNow("Empty")) << c.what;
        } else {
            cross()->stopAllRoutines();
            banner()->stopAllRoutines();
            icon()->stopAllRoutines();
        }
        frames(1);
        EXPECT_EQ(net().aborted(), 3u) << c.what;
        EXPECT_EQ(eng().web().inFlight(), 0u) << c.what;
    }
}

TEST_F(PromoRequestsTest, TheInterstitialAbortsThePictureItDrops) {
    begin(feed(3, {{1, "Game 1"}, {2, "Game 2", kShownUrl}, {3, "Game 3"}}), 0.0, 5.0);
    frames(3);
    const std::shared_ptr<WebRequest> first = cross()->thumbRequest;
    ASSERT_TRUE(first && !first->isDone());
    cross()->closePromoGame();
    frames(2);
    EXPECT_EQ(first->error(), "aborted");
    EXPECT_EQ(net().aborted(), 1u) << "the banner's and the icon's pictures are still wanted";
    ASSERT_NE(cross()->thumbRequest, first);
    EXPECT_EQ(cross()->thumbRequest->url(), kShownUrl);
    EXPECT_FALSE(cross()->thumbRequest->isDone());
}

}  // namespace pr::test

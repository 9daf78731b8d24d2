// Reading the promotion feed as a fetch does once its answer is in: parse, the count, and the walk over every game
// for the one the rotation chose. The goal is a 1 MB feed of 5,000 games in under 5 ms. Then the interstitial's own
// walk over a feed whose every game carries the chosen id, with the picture downloads it starts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/BenchOptions.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/net/ScriptedResponder.h"
#include "engine/net/WebService.h"
#include "engine/xml/XmlDocument.h"
#include "promo/CrossPromo.h"
#include "promo/PromoFeed.h"

namespace pr {
namespace {

std::string bigFeed(int games) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<games>\n  <count id=\"" + std::to_string(games) + "\"/>\n";
    for (int i = 1; i <= games; ++i) {
        const std::string n = std::to_string(i);
        // About 200 bytes a game, so 5,000 games make a feed just under the 1 MB a feed may have.
        xml += "  <game id=\"" + n + "\">\n    <promoText>Swing and strike: game " + n +
               "</promoText>\n    <thumbURL>https://promo.pendulumrush.example/t" + n +
               ".png</thumbURL>\n    <Link>https://store.example/app/game" + n + "</Link>\n  </game>\n";
    }
    return xml + "</games>\n";
}

void BM_ReadPromoFeed(benchmark::State& state) {
    Engine eng(benchOptions());
    const std::string feed = bigFeed(static_cast<int>(state.range(0)));
    int chosen = 0;
    for (auto _ : state) {
        XmlDocument doc;
        std::string error;
        if (!doc.parse(feed, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        int count = 3;
        PromoFeed::readCount(doc.select("games/count"), count, error);
        PromoFeed::walkGames(
            doc.select("games/game"), static_cast<double>(count / 2),
            [&chosen](const PromoGame& g) {
                chosen += !PromoFeed::isOwnGame(g.link);
                return true;
            },
            error);
    }
    state.counters["feed_kb"] = static_cast<double>(feed.size()) / 1024.0;
    benchmark::DoNotOptimize(chosen);
}
BENCHMARK(BM_ReadPromoFeed)->Arg(5000)->Unit(benchmark::kMillisecond);

// Every game with id 1 and a rotation of one, so each fetch picks them all; about 140 bytes a game, so 7,000 games
// fit the 1 MB a feed may have.
std::string sameIdFeed(int games) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<games>\n<count id=\"1\"/>\n";
    for (int i = 1; i <= games; ++i) {
        const std::string n = std::to_string(i);
        xml += "<game id=\"1\"><promoText>Game " + n + "</promoText><thumbURL>https://promo.example/t" + n +
               ".png</thumbURL><Link>https://store.example/g" + n + "</Link></game>\n";
    }
    return xml + "</games>\n";
}

// The main menu's CrossPromo walking a parsed same-id feed, as its fetch does; the downloads it starts fail offline
// in an untimed frame after each walk.
void BM_WalkSameIdFeed(benchmark::State& state) {
    Engine eng(benchOptions());
    if (!eng.loadSceneNow("MainMenu")) return state.SkipWithError("no main menu");
    eng.stepFixed();
    CrossPromo* promo = nullptr;
    eng.world().forEachObject([&promo](SceneObject& o) {
        promo = o.getComponent<CrossPromo>();
        return !promo;
    });
    if (!promo) return state.SkipWithError("no CrossPromo in the main menu");
    const std::string feed = sameIdFeed(static_cast<int>(state.range(0)));
    XmlDocument doc;
    std::string error;
    if (!doc.parse(feed, error)) return state.SkipWithError(error.c_str());
    const std::vector<XmlElement> games = doc.select("games/game");
    promo->countAds = 1;
    const ScriptedResponder& net = eng.web().responder();
    std::size_t started = 0, walks = 0;
    double frameSeconds = 0.0;
    for (auto _ : state) {
        const std::size_t before = net.received();
        promo->ProcessGames(games);
        started += net.received() - before;
        ++walks;
        state.PauseTiming();
        // Untimed, but kept: the frame that ends the walk's downloads and resumes their routines.
        const auto frameStart = std::chrono::steady_clock::now();
        eng.stepFixed();
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        state.ResumeTiming();
    }
    state.counters["feed_kb"] = static_cast<double>(feed.size()) / 1024.0;
    state.counters["image_requests_per_fetch"] = static_cast<double>(started) / static_cast<double>(walks);
    state.counters["next_frame_ms"] = 1000.0 * frameSeconds / static_cast<double>(walks);
}
BENCHMARK(BM_WalkSameIdFeed)->Arg(7000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pr

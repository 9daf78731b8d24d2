// Reading the promotion feed as a fetch does once its answer is in: parse, the count, and the walk over every game
// for the one the rotation chose. The goal is a 1 MB feed of 5,000 games in under 5 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchOptions.h"
#include "engine/Engine.h"
#include "engine/xml/XmlDocument.h"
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

}  // namespace
}  // namespace pr

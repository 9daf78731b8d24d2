// The game's whole read of a promotion feed near the XML reader's size cap: parse, select the games, read each id.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/xml/XmlDocument.h"

namespace pr {
namespace {

constexpr int kGames = 5000;

// 5,000 games under <games><count id="5000"/>...</games>, each promotion text ending in PAD.
std::string feed(const std::string& pad) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<games>\n  <count id=\"5000\"/>\n";
    for (int i = 0; i < kGames; ++i) {
        const std::string n = std::to_string(i);
        text += "  <game id=\"" + n + "\"><promoText>Swing, dash and dodge through level " + n + " &amp; beyond " +
                pad + "</promoText><thumbURL>http://127.0.0.1/thumbs/" + n +
                ".png</thumbURL><Link>http://127.0.0.1/games/" + n + "</Link></game>\n";
    }
    return text + "</games>\n";
}

// As large as the reader's cap allows.
std::string fullFeed() {
    const std::size_t room = XmlDocument::kMaxBytes - feed("").size();
    return feed(std::string(room / kGames, 'x'));
}

void BM_XmlFeedParseSelectWalk(benchmark::State& state) {
    const std::string text = fullFeed();
    for (auto _ : state) {
        XmlDocument doc;
        std::string error;
        if (!doc.parse(text, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::size_t idBytes = 0;
        const auto games = doc.select("games/game");
        for (const XmlElement& g : games) idBytes += g.attribute("id").value_or("").size();
        if (games.size() != kGames) {
            state.SkipWithError("the feed lost games");
            return;
        }
        benchmark::DoNotOptimize(idBytes);
    }
    state.counters["feed_bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_XmlFeedParseSelectWalk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pr

// The banner and icon steps: each image download belongs to the routine that started it, and shows itself.
#include "promo/PromoTile.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/net/RequestWait.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"
#include "engine/shared/ImageDecoder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/xml/XmlDocument.h"
#include "promo/PromoFeed.h"

namespace pr {

namespace {
// Seconds before the feed or an image counts as failed.
constexpr double kRequestSeconds = 20.0;
}  // namespace

// The skip count is cleared before the first fetch, so the tile starts with its full allowance of
// own-game skips.
void PromoTile::onFirstFrame() {
    skipsInARow_ = 0;
    startRoutine("fetchFeed");
}

// Without a canvas group the call only logs, and the calling routine carries on.
void PromoTile::setAlpha(float a) {
    if (auto* group = object().getComponent<CanvasGroup>())
        group->setAlpha(a);
    else
        debugLog(className(), " on '", object().path(), "' has no canvas group");
}

void PromoTile::goPromoGame() {
    Engine::get().platform().openUrl(link);
    skipsInARow_ = 0;
    startRoutine("fetchFeed");
}

Routine PromoTile::fetchFeed() {
    // The tile is hidden before the request goes out, and only setThumb brings it back, so a
    // failed request, feed or image leaves it hidden.
    setAlpha(0.0f);
    const std::string& url = PromoFeed::address(crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS, crossPromoXMLUrlWeb);
    std::shared_ptr<WebRequest> request = Engine::get().web().get(url, kRequestSeconds);
    RequestWait answered(request);
    co_await answered;
    if (request->result() != WebResult::Success) {
        debugLog(errorPrefix(), request->error());
        co_return;
    }
    XmlDocument feed;
    std::string why;
    if (!feed.parse(request->text(), why)) {
        debugLog(errorPrefix(), "the feed is unreadable: ", why);
        co_return;
    }
    // The count must be read first, because ProcessGames uses countAds to advance the rotation; a
    // bad count stops here and leaves the rotation where it was.
    if (ProcessGamesCount(feed.select("games/count"))) ProcessGames(feed.select("games/game"));
}

bool PromoTile::ProcessGamesCount(const std::vector<XmlElement>& nodes) {
    std::string why;
    if (PromoFeed::readCount(nodes, countAds, why)) return true;
    debugLog(errorPrefix(), why);
    return false;
}

bool PromoTile::ProcessGames(const std::vector<XmlElement>& nodes) {
    // A reference to the counter of the concrete class, so tiles of the same class advance one
    // rotation between them. With countAds 3, a counter at 0 gives 1, 2, 3 and then 1 again.
    double& pick = pickGame();
    pick = PromoFeed::advance(pick, countAds);
    std::string why;
    // One picture per pick, the last matching game's; none when the walk met this game itself.
    bool chosen = false;
    const bool read = PromoFeed::walkGames(
        nodes, pick,
        [this, &chosen](const PromoGame& g) {
            // These are written before the own-game test, so a skipped game's text and link stay
            // in the fields until a later game replaces them.
            promoText = g.promoText;
            thumbURL = g.thumbURL;
            link = g.link;
            // With countAds 3, the first and second skips in a row each start another fetch, which
            // moves the counter on by one, and the third stops. A game that is not this one sets
            // the count back to 0.
            if (PromoFeed::isOwnGame(link)) {
                chosen = false;
                debugLog(ownGameText());
                // A feed of nothing but this game must not fetch for ever.
                if (++skipsInARow_ >= PromoFeed::skipLimit(countAds)) {
                    debugLog(className(), ": every game of the rotation is this one; fetching stops until a tap");
                    return false;
                }
                startRoutine("fetchFeed");
                return false;
            }
            skipsInARow_ = 0;
            chosen = true;
            return true;
        },
        why);
    // The download waits until the walk is over, so two games sharing the id start one download,
    // not two. A fault further down the feed does not cancel a game already chosen, though the
    // method still returns false.
    if (chosen) {
        debugLog("starting thumb setting : ", thumbURL);
        startRoutine("setThumb");
    }
    if (!read) debugLog(errorPrefix(), why);
    return read;
}

Routine PromoTile::setThumb() {
    // The request is held by this routine, not by the tile, so a later download cannot replace the
    // one being waited for here.
    std::shared_ptr<WebRequest> request = Engine::get().web().getImage(thumbURL, kRequestSeconds);
    RequestWait arrived(request);
    co_await arrived;
    // Only a finished, successful download reaches exactly 1.
    if (request->downloadProgress() != 1.0f || !request->image()) co_return;
    if (promoImage) promoImage->texture = Texture::fromImage(request->takeImage());
    if (Ref<Text>& target = textTarget()) target->text = promoText;
    // Made visible last, once the picture and the text are in place.
    setAlpha(1.0f);
}

// The routine names here must match the strings passed to startRoutine.
PR_REGISTER(PromoTile) {
    c.field("promoText", &PromoTile::promoText)
        .field("thumbURL", &PromoTile::thumbURL)
        .field("link", &PromoTile::link)
        .field("crossPromoXMLUrlIOS", &PromoTile::crossPromoXMLUrlIOS)
        .field("crossPromoXMLUrlWeb", &PromoTile::crossPromoXMLUrlWeb)
        .field("crossPromoXMLUrlAndroid", &PromoTile::crossPromoXMLUrlAndroid)
        .field("promoImage", &PromoTile::promoImage)
        .field("countAds", &PromoTile::countAds)
        .op("goPromoGame", &PromoTile::goPromoGame)
        .routine("fetchFeed", &PromoTile::fetchFeed)
        .routine("setThumb", &PromoTile::setThumb);
}

}  // namespace pr

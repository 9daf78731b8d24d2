// Each fetch hides the promotion, raises its canvas above the others, reads the feed and starts the chosen game's
// image; showing waits for that image. Every step runs on the main thread; the requests run in the background.
#include "promo/CrossPromo.h"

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
constexpr const char* kErrorPrefix = "Orlim Interstitial ERROR: ";
// Seconds before the feed or an image counts as failed.
constexpr double kRequestSeconds = 20.0;

// The scan goes on until some object has both the name and a T, so a namesake without the
// component does not end it. Null means that no object has both.
template <class T>
T* namedComponent(const std::string& name) {
    T* found = nullptr;
    Engine::get().world().forEachObject([&](SceneObject& o) {
        if (o.name == name) found = o.getComponent<T>();
        return !found;
    });
    return found;
}
}  // namespace

// The pick sits in an engine slot instead of the object, so each CrossPromo reads and advances the
// same one.
CrossPromo::Statics& CrossPromo::statics() {
    return Engine::get().slot<Statics>();
}

void CrossPromo::onFirstFrame() {
    skipsInARow_ = 0;
    startRoutine("fetchFeed");
}

// The skip count is left as it stands: once the limit has stopped the fetching, a call here makes
// one fetch and stops again if the pick is still this game.
void CrossPromo::requestOrlimAds() {
    startRoutine("fetchFeed");
}

void CrossPromo::fault(const std::string& why) const {
    debugLog(kErrorPrefix, why);
}

void CrossPromo::setAlpha(float a) {
    if (auto* group = object().getComponent<CanvasGroup>())
        group->setAlpha(a);
    else
        debugLog("CrossPromo on '", object().path(), "' has no canvas group");
}

// The canvas is read from the parent on every call, while a title or image already set is kept and
// only a missing one is looked up by name. On false, fetchFeed ends before it touches the canvas.
bool CrossPromo::linkTargets() {
    SceneObject* parent = object().parent();
    thisCanv = parent ? parent->getComponent<Canvas>() : nullptr;
    if (!thisCanv) {
        fault("'" + object().path() + "' has no parent with a canvas");
        return false;
    }
    if (!txtTitle) txtTitle = namedComponent<Text>("_t8t_title");
    if (!imgPromo512) imgPromo512 = namedComponent<RawImage>("_promo512");
    if (!txtTitle || !imgPromo512) {
        fault(std::string("no ") + (!txtTitle ? "title text" : "promotion image") + " to show the game in");
        return false;
    }
    return true;
}

void CrossPromo::raiseAboveEveryCanvas() {
    Canvas* own = thisCanv.get();
    Engine::get().world().forEachObject([own](SceneObject& o) {
        // A tie counts as being below. Starting at order 3 and meeting canvases at 5 and then 4,
        // its own order becomes 6 and the 4 changes nothing.
        for (Canvas* c : o.getComponents<Canvas>())
            if (c->sortingOrder >= own->sortingOrder) own->sortingOrder = c->sortingOrder + 1;
        return true;
    });
}

// Hides the promotion first, then waits for the feed without blocking a frame. Each failure ends
// the routine early and leaves network as it was, so a later failed fetch does not take back an
// earlier success.
Routine CrossPromo::fetchFeed() {
    if (!linkTargets()) co_return;
    raiseAboveEveryCanvas();
    thisCanv->setEnabled(false);
    setAlpha(0.0f);
    const std::string& url = PromoFeed::address(crossPromoXMLUrlAndroid, crossPromoXMLUrlIOS, crossPromoXMLUrlWeb);
    std::shared_ptr<WebRequest> request = Engine::get().web().get(url, kRequestSeconds);
    RequestWait answered(request);
    co_await answered;
    if (request->result() != WebResult::Success) {
        debugLog(kErrorPrefix, request->error());
        co_return;
    }
    XmlDocument feed;
    std::string why;
    if (!feed.parse(request->text(), why)) {
        fault("the feed is unreadable: " + why);
        co_return;
    }
    // The count has to be read first: ProcessGames uses countAds both to advance the pick and to
    // limit the skips.
    if (!ProcessGamesCount(feed.select("games/count")) || !ProcessGames(feed.select("games/game"))) co_return;
    network = true;
}

bool CrossPromo::ProcessGamesCount(const std::vector<XmlElement>& nodes) {
    std::string why;
    if (PromoFeed::readCount(nodes, countAds, why)) return true;
    fault(why);
    return false;
}

bool CrossPromo::ProcessGames(const std::vector<XmlElement>& nodes) {
    // A reference, so the advanced pick is stored for the next fetch even when this one ends in a
    // skip or a fault.
    double& pick = statics().pickGame;
    pick = PromoFeed::advance(pick, countAds);
    std::string why;
    // One picture per pick, the last matching game's; none when the walk met this game itself.
    bool chosen = false;
    const bool read = PromoFeed::walkGames(
        nodes, pick,
        [this, &chosen](const PromoGame& g) {
            promoText = g.promoText;
            thumbURL = g.thumbURL;
            link = g.link;
            if (PromoFeed::isOwnGame(link)) {
                chosen = false;
                debugLog("name matched intersitial");
                // A feed of nothing but this game must not fetch for ever.
                if (++skipsInARow_ >= PromoFeed::skipLimit(countAds)) {
                    debugLog("CrossPromo: every game of the rotation is this one; fetching stops until a close");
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
    // Does not depend on read: a game accepted before the walk failed still gets its image.
    if (chosen) startRoutine("setThumb");
    if (!read) fault(why);
    return read;
}

// The title changes at once, the picture only when the promotion is shown. Nothing follows the
// wait because showOrlimAds asks the stored request itself whether it is done.
Routine CrossPromo::setThumb() {
    std::shared_ptr<WebRequest> request = Engine::get().web().getImage(thumbURL, kRequestSeconds);
    // The download it replaces will never be shown.
    if (thumbRequest) thumbRequest->abort();
    thumbRequest = request;
    if (txtTitle) txtTitle->text = promoText;
    RequestWait arrived(request);
    co_await arrived;
}

// Needs a finished thumbRequest, which showOrlimAds checks first. The image can be taken from a
// request only once, so imageOf_ remembers which request image_ came from. A new request drops the
// old texture first, so a failed download gives the fallback and not the previous game's picture.
std::shared_ptr<Texture> CrossPromo::downloadedImage() {
    if (imageOf_ != thumbRequest) {
        imageOf_ = thumbRequest;
        image_.reset();
        // The pixels move into the texture: shown again, the promotion keeps this texture.
        if (thumbRequest->image()) image_ = Texture::fromImage(thumbRequest->takeImage());
    }
    // A download that failed still counts as finished: the game shows with the fallback picture.
    return image_ ? image_ : fallbackImage;
}

// Emits showAsked once per call, true only after the promotion is on screen. Until a new fetch
// replaces thumbRequest, the earlier finished one still counts, so the previous game can be shown
// again.
void CrossPromo::showOrlimAds() {
    if (!network) {
        showAsked.emit(false);
        return;
    }
    if (!thumbRequest || !thumbRequest->isDone()) {
        debugLog("no ads available");
        showAsked.emit(false);
        return;
    }
    if (thisCanv) thisCanv->setEnabled(true);
    if (imgPromo512) imgPromo512->texture = downloadedImage();
    setAlpha(1.0f);
    showAsked.emit(true);
}

// Both halves of the hiding must be undone: the canvas enabled and the alpha back at 1. Without a
// canvas group the answer is false, even with the canvas on.
bool CrossPromo::isShown() const {
    const auto* group = object().getComponent<CanvasGroup>();
    return thisCanv && thisCanv->enabled() && group && group->alpha() >= 1.0f;
}

void CrossPromo::goPromoGame() {
    // The platform opens only well-formed http and https addresses, without a shell.
    Engine::get().platform().openUrl(link);
    // Closing comes after the link is opened, because the fetch it starts can overwrite link with
    // the next game's.
    closePromoGame();
}

void CrossPromo::closePromoGame() {
    setAlpha(0.0f);
    if (thisCanv) thisCanv->setEnabled(false);
    // A fresh count lets a rotation that had stopped at the skip limit try again.
    skipsInARow_ = 0;
    startRoutine("fetchFeed");
}

// The routine names must match the strings given to startRoutine, which finds fetchFeed and
// setThumb by name.
PR_REGISTER(CrossPromo) {
    c.staticField("pickGame", []() -> double& { return CrossPromo::statics().pickGame; })
        .field("promoText", &CrossPromo::promoText)
        .field("thumbURL", &CrossPromo::thumbURL)
        .field("link", &CrossPromo::link)
        .field("crossPromoXMLUrlIOS", &CrossPromo::crossPromoXMLUrlIOS)
        .field("crossPromoXMLUrlWeb", &CrossPromo::crossPromoXMLUrlWeb)
        .field("crossPromoXMLUrlAndroid", &CrossPromo::crossPromoXMLUrlAndroid)
        .field("thisCanv", &CrossPromo::thisCanv)
        .field("txtTitle", &CrossPromo::txtTitle)
        .field("imgPromo512", &CrossPromo::imgPromo512)
        .field("network", &CrossPromo::network)
        .field("countAds", &CrossPromo::countAds)
        .field("fallbackImage", &CrossPromo::fallbackImage)
        .op("requestOrlimAds", &CrossPromo::requestOrlimAds)
        .op("showOrlimAds", &CrossPromo::showOrlimAds)
        .op("goPromoGame", &CrossPromo::goPromoGame)
        .op("closePromoGame", &CrossPromo::closePromoGame)
        .routine("fetchFeed", &CrossPromo::fetchFeed)
        .routine("setThumb", &CrossPromo::setThumb);
}

}  // namespace pr

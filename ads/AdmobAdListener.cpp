// The full-screen units: loading at start, showing, and fresh requests after a close or a show with nothing loaded.
#include "ads/AdmobAdListener.h"

#include "ads/AdConstants.h"
#include "ads/AdsManager.h"
#include "ads/InternetCheck.h"
#include "ads/MediationInitialization.h"
#include "analytics/TarvAnalysisManager.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace pr {

namespace {
// Three lines for every failed load, interstitial or rewarded; written on the SDK's thread.
void logLoadFailure(const AdError& e) {
    debugLog("AdFailedToLoadEventArgs = ", e.message);
    debugLog("Load error string: ", e.fullText);
    debugLog("Response info: ", e.responseInfo);
}
}  // namespace

AdmobAdListener::Statics& AdmobAdListener::statics() {
    return Engine::get().slot<Statics>();
}

AdmobAdListener* AdmobAdListener::current() {
    return statics().instance.get();
}

AdmobAdListener::AdmobAdListener() = default;

void AdmobAdListener::onCreate() {
    statics().instance = this;
    // The SDK handlers copy self_ and engine_ instead of looking them up on their own thread.
    // loadAds dereferences engine_, so it may be called only after this has run.
    self_ = this;
    engine_ = &Engine::get();
    // The requests read these working copies, not the gp_ fields. Changing a gp_ field after
    // creation therefore has no effect on them, and test mode can overwrite the copies while the
    // originals stay intact.
    admobAppId = gp_admobAppId;
    admobBanner = gp_admobBanner;
    admobStatic = gp_admobStatic;
    admobInterstitial = gp_admobInterstitial;
    admobRewarded = gp_admobRewarded;
    admobNativeBanner = gb_admobNativeBanner;
}

// The casts give the list a single pointer type, since the banners are held as BannerUnit. Units
// that were never requested are null and are passed over.
void AdmobAdListener::onDestroy() {
    // No event may reach a manager that is gone.
    for (auto* unit : {static_cast<AdUnit*>(bannerView.get()), static_cast<AdUnit*>(nativeBannerView.get()),
                       interstitialStatic.get(), interstitialVideo.get(), rewardBasedVideo.get()})
        if (unit) unit->destroy();
}

// Entries are only appended: a replaced unit keeps its entry, so three requests for the static
// interstitial leave three "static" entries.
void AdmobAdListener::role(const AdUnit& unit, const char* name) {
    statics().unitRoles.emplace_back(unit.serial(), name);
}

// Taking a member pointer lets one helper serve the static, video and rewarded request routines.
// The Ref is captured in place of a bare this because the routine starts later.
void AdmobAdListener::post(Routine (AdmobAdListener::*fn)()) {
    Ref<AdmobAdListener> self(this);
    Engine::get().postRoutine([self, fn]() { return (self.get()->*fn)(); }, self);
}

// Callers report after show(), so a missing dispatcher loses the report but not the ad.
void AdmobAdListener::report(const char* kind) const {
    if (TarvAnalysisManager* a = TarvAnalysisManager::current())
        a->AdAnalysis(kind);
    else
        debugLog("AdmobAdListener: no analytics dispatcher, ", kind, " not reported");
}

// Reads the last result the check has stored and does no probing itself. An absent check counts as
// offline, so callers make no request.
bool AdmobAdListener::internetAvailable(const char* step) const {
    if (const InternetCheck* check = InternetCheck::current()) return check->isInternetAvailable;
    debugLog("AdmobAdListener: no internet check, ", step, " skipped");
    return false;
}

bool AdmobAdListener::removeAds(const char* step) const {
    if (const AdsManager* facade = AdsManager::current()) return facade->removeAds;
    // Without the facade its switch is unknown: nothing it governs is shown.
    debugLog("AdmobAdListener: no ads facade, ", step, " skipped");
    return true;
}

void AdmobAdListener::loadAds() {
    // Called from the SDK's start-up thread too: test mode and the loading both wait for the main thread.
    Ref<AdmobAdListener> self = self_;
    // The Ref is resolved again inside the task because the manager may be gone by the time the
    // queue runs it; the task then does nothing.
    engine_->mainThread().post([self] {
        AdmobAdListener* m = self.get();
        if (!m) return;
        // The sample identifiers must be in place before LoadAdsNow starts, because each unit
        // takes its identifier when it is created. Both interstitials share one sample, and the
        // native banner keeps its own identifier.
        if (const AdsManager* facade = AdsManager::current(); facade && facade->testMode) {
            m->admobBanner = m->sampleBanner;
            m->admobStatic = m->sampleInterstitial;
            m->admobInterstitial = m->sampleInterstitial;
            m->admobRewarded = m->sampleRewarded;
        }
        m->startRoutine("LoadAdsNow");
    });
}

// Two switches divide the units: removeAds holds back both banners and the static interstitial,
// limitAds the video and the rewarded ad. With removeAds true and limitAds false, for example,
// only the video and the rewarded ad are requested. Without internet nothing is requested, and
// this routine does not try again.
Routine AdmobAdListener::LoadAdsNow() {
    if (!internetAvailable("loading the ads")) co_return;
    // Asked once and kept, so both blocks below act on the same answer and a missing facade is
    // logged once.
    const bool removed = removeAds("the banner, the static interstitial and the native banner");
    if (!removed) {
        RequestBannerAd();
        startRoutine("RequestStaticAd");
    }
    if (!AdConstants::statics().limitAds) {
        startRoutine("RequestVideoAd");
        if (loadRewardedAd) startRoutine("RequestAdmobRewardedAd");
    }
    if (!removed) {
        RequestNativeBannerAd();
        // The native banner is only prepared here and stays hidden until ShowNativeBannerAd asks
        // for it.
        HideNativeBannerAd();
    }
}

// The handle is taken by reference, so the member itself ends up holding the new unit. Any earlier
// unit is destroyed first, even if it still had an ad loaded, so callers should ask only when the
// old one is used up or empty.
void AdmobAdListener::requestInterstitial(std::shared_ptr<AdUnit>& handle, const std::string& id, const char* name) {
    if (handle) handle->destroy();
    handle = Engine::get().ads().createInterstitial(id);
    role(*handle, name);
    AdEvents events;
    // Nothing needs doing on a load: the show and availability methods ask the unit through
    // isLoaded().
    events.loaded = [] {};
    events.failedToLoad = [](const AdError& e) { logLoadFailure(e); };
    Ref<AdmobAdListener> self = self_;
    MainThreadQueue* queue = &engine_->mainThread();
    // The handler captures the Ref and the queue, not this, because it may run on the SDK's thread
    // and outlive the manager. The real work waits for the main thread, where the Ref is checked.
    events.closed = [self, queue] {
        queue->post([self] {
            if (AdmobAdListener* m = self.get()) m->Interstitial_OnAdClosed();
        });
    };
    // The handlers go in before load(), so an early result cannot arrive while none are set.
    handle->setEvents(std::move(events));
    handle->load(AdRequest{});
}

// There is no wait inside; co_return is what makes the function a coroutine, which it must be to
// be started by name or handed to post().
Routine AdmobAdListener::RequestStaticAd() {
    requestInterstitial(interstitialStatic, admobStatic, "static");
    co_return;
}

Routine AdmobAdListener::RequestVideoAd() {
    requestInterstitial(interstitialVideo, admobInterstitial, "video");
    co_return;
}

// Follows the same replace, subscribe, load order as the interstitials, but also keeps a loaded
// flag and sends both the reward and the close to the main thread as routines.
Routine AdmobAdListener::RequestAdmobRewardedAd() {
    if (rewardBasedVideo) rewardBasedVideo->destroy();
    rewardBasedVideo = Engine::get().ads().createRewarded(admobRewarded);
    role(*rewardBasedVideo, "rewarded");
    AdEvents events;
    // The handlers share ownership of the flag block, so a late load event writes to live memory
    // even after the manager is gone. The flag is atomic because the main thread reads it.
    std::shared_ptr<SdkSide> sdk = sdk_;
    events.loaded = [sdk] { sdk->rewardedLoaded = true; };
    events.failedToLoad = [sdk](const AdError& e) {
        sdk->rewardedLoaded = false;
        logLoadFailure(e);
    };
    events.opening = [] {};
    Ref<AdmobAdListener> self = self_;
    Engine* engine = engine_;
    // The reward and the close are queued separately. ClosedReward tells a finished ad from an
    // early close by a flag GaveReward sets, so the reward has to run first.
    events.userEarnedReward = [self, engine] {
        engine->postRoutine([self] { return self.get()->GaveReward(); }, self);
    };
    events.closed = [self, engine] { engine->postRoutine([self] { return self.get()->ClosedReward(); }, self); };
    rewardBasedVideo->setEvents(std::move(events));
    request = AdRequest{};
    rewardBasedVideo->load(*request);
    co_return;
}

// Both interstitials share this handler, and the opened flags tell which one was closed. After a
// static ad staticAdOpened is true and videoAdOpened false, so only the static unit is requested
// again.
void AdmobAdListener::Interstitial_OnAdClosed() {
    if (staticAdOpened) {
        // Cleared before the internet test, so a close while offline makes no request; a later
        // ShowStaticAd that finds nothing loaded asks again.
        staticAdOpened = false;
        if (internetAvailable("a new static interstitial")) post(&AdmobAdListener::RequestStaticAd);
    }
    if (videoAdOpened) {
        videoAdOpened = false;
        if (!AdConstants::statics().limitAds && internetAvailable("a new video interstitial"))
            post(&AdmobAdListener::RequestVideoAd);
    }
}

Routine AdmobAdListener::GaveReward() {
    AdFlags& flags = AdConstants::statics();
    // The flags are set before the facade is called, so code reached through the callback already
    // sees the ad as watched.
    flags.isRewardedAd = false;
    flags.sawRewardedAd = true;
    flags.sawCompleteRewardedAd = true;
    if (AdsManager* facade = AdsManager::current())
        facade->admobRewardedAdCallBack(true);
    else
        debugLog("AdmobAdListener: no ads facade, the reward is not handed on");
    co_return;
}

// Tells the facade about a close only when no reward came before it, so one showing does not
// report both true and false. It then prepares the next rewarded ad.
Routine AdmobAdListener::ClosedReward() {
    AdFlags& flags = AdConstants::statics();
    if (!flags.sawCompleteRewardedAd) {
        if (AdsManager* facade = AdsManager::current())
            facade->admobRewardedAdCallBack(false);
        else
            debugLog("AdmobAdListener: no ads facade, the early close is not handed on");
    }
    // Reset for the next showing; left true, it would make a later early close look like a
    // finished ad.
    flags.sawCompleteRewardedAd = false;
    if (rewardBasedVideo && !flags.limitAds && internetAvailable("a new rewarded ad"))
        post(&AdmobAdListener::RequestAdmobRewardedAd);
    co_return;
}

void AdmobAdListener::RequestIntertialVideoAd() {
    MediationInitialization* start = MediationInitialization::current();
    if (!start) {
        debugLog("AdmobAdListener: no ad network start-up, RequestIntertialVideoAd skipped");
        return;
    }
    if (!start->isMediationInitialized()) {
        // A banner that finishes loading after this hides itself, because Banner_OnAdLoaded reads
        // this switch.
        showBannerOnAwake = false;
        if (InternetCheck* check = InternetCheck::current())
            check->startRoutine("CheckForInternetAvailability");
        else
            debugLog("AdmobAdListener: no internet check, no new check started");
        return;
    }
    if (!IsVideoAdAvailAble()) startRoutine("RequestVideoAd");
    // Requesting destroys the unit already held, so a static interstitial that is ready is left
    // alone.
    if (!interstitialStatic || !interstitialStatic->isLoaded()) startRoutine("RequestStaticAd");
}

// Either shows the loaded ad or requests one for a later call; an ad requested here is not shown
// when it arrives. While offline with nothing loaded, the call does nothing.
void AdmobAdListener::ShowStaticAd() {
    if (interstitialStatic && interstitialStatic->isLoaded()) {
        interstitialStatic->show();
        // The close is handled from the main-thread queue and reads this flag to know that the
        // static unit needs replacing.
        staticAdOpened = true;
        AdConstants::statics().showAd = false;
        report("ADMOB_STATIC");
    } else if (internetAvailable("a new static interstitial")) {
        post(&AdmobAdListener::RequestStaticAd);
    }
}

void AdmobAdListener::ShowVideoAd() {
    AdFlags& flags = AdConstants::statics();
    // limitAds stops the showing and the request alike, even if a video was loaded before the flag
    // was set.
    if (flags.limitAds) return;
    if (interstitialVideo && interstitialVideo->isLoaded()) {
        interstitialVideo->show();
        flags.showAd = false;
        videoAdOpened = true;
        report("ADMOB_VIDEO");
    } else if (internetAvailable("a new video interstitial")) {
        post(&AdmobAdListener::RequestVideoAd);
    }
}

// A rewarded ad already loaded is shown even under limitAds; the flag only holds back the request
// for a new one.
void AdmobAdListener::ShowRewardedAd() {
    AdFlags& flags = AdConstants::statics();
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        flags.showAd = false;
        rewardBasedVideo->show();
        report("ADMOB_REWARDED");
        return;
    }
    // The facade is told at once that there is nothing to watch. The request below serves a later
    // call, not this one.
    if (AdsManager* facade = AdsManager::current())
        facade->NoRewardedAdAvailable();
    else
        debugLog("AdmobAdListener: no ads facade, NoRewardedAdAvailable skipped");
    if (!flags.limitAds && internetAvailable("a new rewarded ad")) post(&AdmobAdListener::RequestAdmobRewardedAd);
}

bool AdmobAdListener::IsStaticAdAvailAble() const {
    return interstitialStatic && interstitialStatic->isLoaded();
}

// Answers false under limitAds even with a video loaded, in line with ShowVideoAd, which would
// refuse to show it.
bool AdmobAdListener::IsVideoAdAvailAble() const {
    if (AdConstants::statics().limitAds) return false;
    return interstitialVideo && interstitialVideo->isLoaded();
}

// Asks the unit itself, whereas isAdmobRewardedAdLoaded reads the flag set by the load events.
bool AdmobAdListener::IsRewardedAdLoaded() const {
    return rewardBasedVideo && rewardBasedVideo->isLoaded();
}

// The routine names here are the strings passed to startRoutine, so the two must change together.
// isAdmobRewardedAdLoaded and adViewed are registered through accessors because their values are
// atomics in the shared flag block, not plain members. setPosition goes through its int wrapper.
PR_REGISTER(AdmobAdListener) {
    c.staticField("instance", []() -> Ref<AdmobAdListener>& { return AdmobAdListener::statics().instance; })
        .field("showBannerOnAwake", &AdmobAdListener::showBannerOnAwake)
        .field("rewardBasedEventHandlersSet", &AdmobAdListener::rewardBasedEventHandlersSet)
        .field("admobAppId", &AdmobAdListener::admobAppId)
        .field("admobBanner", &AdmobAdListener::admobBanner)
        .field("admobStatic", &AdmobAdListener::admobStatic)
        .field("admobInterstitial", &AdmobAdListener::admobInterstitial)
        .field("admobRewarded", &AdmobAdListener::admobRewarded)
        .field("admobNativeBanner", &AdmobAdListener::admobNativeBanner)
        .field("gp_admobAppId", &AdmobAdListener::gp_admobAppId)
        .field("gp_admobBanner", &AdmobAdListener::gp_admobBanner)
        .field("gp_admobStatic", &AdmobAdListener::gp_admobStatic)
        .field("gp_admobInterstitial", &AdmobAdListener::gp_admobInterstitial)
        .field("gp_admobRewarded", &AdmobAdListener::gp_admobRewarded)
        .field("gb_admobNativeBanner", &AdmobAdListener::gb_admobNativeBanner)
        .field("ios_admobAppId", &AdmobAdListener::ios_admobAppId)
        .field("ios_admobBanner", &AdmobAdListener::ios_admobBanner)
        .field("ios_admobStatic", &AdmobAdListener::ios_admobStatic)
        .field("ios_admobInterstitial", &AdmobAdListener::ios_admobInterstitial)
        .field("ios_admobRewarded", &AdmobAdListener::ios_admobRewarded)
        .field("ios_admobNativeBanner", &AdmobAdListener::ios_admobNativeBanner)
        .field("bannerPosition", &AdmobAdListener::bannerPosition)
        .field("nativeBannerPosition", &AdmobAdListener::nativeBannerPosition)
        .field("isSmartBanner", &AdmobAdListener::isSmartBanner)
        .field("userCompletedRewardedVideo", &AdmobAdListener::userCompletedRewardedVideo)
        .property<bool>("isAdmobRewardedAdLoaded", &AdmobAdListener::isAdmobRewardedAdLoaded,
                        &AdmobAdListener::setAdmobRewardedAdLoaded)
        .field("loadRewardedAd", &AdmobAdListener::loadRewardedAd)
        .property<bool>("adViewed", &AdmobAdListener::adViewed, &AdmobAdListener::setAdViewed)
        .field("staticAdOpened", &AdmobAdListener::staticAdOpened)
        .field("videoAdOpened", &AdmobAdListener::videoAdOpened)
        .field("sampleBanner", &AdmobAdListener::sampleBanner)
        .field("sampleInterstitial", &AdmobAdListener::sampleInterstitial)
        .field("sampleRewarded", &AdmobAdListener::sampleRewarded)
        .readOnly("IsStaticAdAvailAble", &AdmobAdListener::IsStaticAdAvailAble)
        .readOnly("IsVideoAdAvailAble", &AdmobAdListener::IsVideoAdAvailAble)
        .readOnly("IsRewardedAdLoaded", &AdmobAdListener::IsRewardedAdLoaded)
        .readOnly("hasBanner", &AdmobAdListener::hasBanner)
        .readOnly("hasNativeBanner", &AdmobAdListener::hasNativeBanner)
        .op("loadAds", &AdmobAdListener::loadAds)
        .op("RequestIntertialVideoAd", &AdmobAdListener::RequestIntertialVideoAd)
        .op("ShowStaticAd", &AdmobAdListener::ShowStaticAd)
        .op("ShowVideoAd", &AdmobAdListener::ShowVideoAd)
        .op("ShowRewardedAd", &AdmobAdListener::ShowRewardedAd)
        .op("RequestBannerAd", &AdmobAdListener::RequestBannerAd)
        .op("ShowBannerAd", &AdmobAdListener::ShowBannerAd)
        .op("HideBannerAd", &AdmobAdListener::HideBannerAd)
        .op("RequestNativeBannerAd", &AdmobAdListener::RequestNativeBannerAd)
        .op("ShowNativeBannerAd", &AdmobAdListener::ShowNativeBannerAd)
        .op("HideNativeBannerAd", &AdmobAdListener::HideNativeBannerAd)
        .op("setPosition", &AdmobAdListener::setPositionOp)
        .routine("LoadAdsNow", &AdmobAdListener::LoadAdsNow)
        .routine("RequestStaticAd", &AdmobAdListener::RequestStaticAd)
        .routine("RequestVideoAd", &AdmobAdListener::RequestVideoAd)
        .routine("RequestAdmobRewardedAd", &AdmobAdListener::RequestAdmobRewardedAd)
        .routine("GaveReward", &AdmobAdListener::GaveReward)
        .routine("ClosedReward", &AdmobAdListener::ClosedReward);
}

}  // namespace pr

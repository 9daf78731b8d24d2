// One GET of the check address; the first success starts the ad network, every check is reported to analytics.
#include "ads/InternetCheck.h"

#include <memory>

#include "ads/AdConstants.h"
#include "ads/MediationInitialization.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/net/RequestWait.h"
#include "engine/net/WebRequest.h"

namespace pr {

InternetCheck::Statics& InternetCheck::statics() {
    return Engine::get().slot<Statics>();
}

InternetCheck* InternetCheck::current() {
    return statics().Instance.get();
}

void InternetCheck::onCreate() {
    statics().Instance = this;
    // Game time runs at normal speed from here, whatever scale an earlier screen left behind.
    Engine::get().time().setTimeScale(1.0);
    startRoutine("CheckForInternetAvailability");
}

// A check already waiting is not replaced: both requests run until one succeeds and stops the
// other.
void InternetCheck::CheckInternetAvailablity() {
    startRoutine("CheckForInternetAvailability");
}

// Two separate flags let each start-up step run at most once per instance. If the first check
// fails and the second succeeds, the failure starts the ad controller and the success still starts
// the ad network.
Routine InternetCheck::CheckForInternetAvailability() {
    Engine& engine = Engine::get();
    std::shared_ptr<WebRequest> request = engine.web().get(checkUrl, maxInternetCheckTimer);
    // Named, for g++ 12; a check stopped before its answer aborts the request.
    RequestWait finished(request);
    // The routine is suspended here until the request ends, at most about maxInternetCheckTimer
    // seconds; the result is read only after that.
    co_await finished;
    if (request->result() == WebResult::Success) {
        isInternetAvailable = true;
        debugLog("------Internet Available------");
        // A second check started meanwhile is cancelled; this one finishes its step.
        stopAllRoutines();
        if (!initializeMediation) {
            if (MediationInitialization* start = object().getComponent<MediationInitialization>())
                start->InitializeAdmobMediation();
            else
                debugLog("InternetCheck: no ad network start-up on '", object().path(), "', ads not started");
            // Set even when no start-up component was found, so later successes neither try again
            // nor repeat the log line.
            initializeMediation = true;
        }
    } else {
        debugLog("------No Internet------");
        // A later failure turns this back to false but leaves an ad network that was already
        // started as it is.
        isInternetAvailable = false;
        if (!initializeAdController) {
            if (MediationInitialization* start = object().getComponent<MediationInitialization>())
                start->initializeAdController();
            else
                debugLog("InternetCheck: no ad network start-up on '", object().path(), "'");
            initializeAdController = true;
        }
    }
    // Follows the latest finished check in both directions, so a failure after a success switches
    // the rate menu flag off again.
    AdConstants::statics().shouldShowRateMenu = isInternetAvailable;
    // Straight to the analytics service: the dispatcher's switch does not apply to this event.
    engine.analytics().send("Ads_Analysis",
                            {{engine.platform().version(), isInternetAvailable ? "Net_True" : "Net_False"}},
                            engine.time().realTime());
}

// Can differ from isInternetAvailable: a device may be connected to a network while the web
// request still fails.
bool InternetCheck::isInternetReachable() const {
    return Engine::get().platform().reachability() != Reachability::NotReachable;
}

// The routine's registered name must stay the same as the string passed to startRoutine in
// onCreate and CheckInternetAvailablity, which start the check by name.
PR_REGISTER(InternetCheck) {
    c.staticField("Instance", []() -> Ref<InternetCheck>& { return InternetCheck::statics().Instance; })
        .field("maxInternetCheckTimer", &InternetCheck::maxInternetCheckTimer)
        .field("isInternetAvailable", &InternetCheck::isInternetAvailable)
        .field("initializeMediation", &InternetCheck::initializeMediation)
        .field("initializeAdController", &InternetCheck::initializeAdController)
        .field("checkUrl", &InternetCheck::checkUrl)
        .readOnly("isInternetReachable", &InternetCheck::isInternetReachable)
        .op("CheckInternetAvailablity", &InternetCheck::CheckInternetAvailablity)
        .routine("CheckForInternetAvailability", &InternetCheck::CheckForInternetAvailability);
}

}  // namespace pr

// The event catalogue's registration; its operations take their arguments and send nothing.
#include "analytics/AnalyticsManager.h"

#include "engine/ClassRegistry.h"

namespace pr {

// Makes the event catalogue reachable by name, listing its flag and the public events that take no
// arguments; those with parameters, such as LevelStatus, are not in the list.
PR_REGISTER(AnalyticsManager) {
    // A function rather than a stored pointer, so the lookup runs on request: it searches the
    // scene and, finding none, creates an object. That object is named after this registration.
    c.staticInstance("Instance", [] { return AnalyticsManager::Instance(); })
        .field("TimeSpentAnalytics", &AnalyticsManager::TimeSpentAnalytics)
        .op("MoreGamesQuit", &AnalyticsManager::MoreGamesQuit)
        .op("MoreGamesCancel", &AnalyticsManager::MoreGamesCancel)
        .op("MoreGamesMore", &AnalyticsManager::MoreGamesMore)
        .op("PrivacyPolicyConsentYes", &AnalyticsManager::PrivacyPolicyConsentYes)
        .op("PrivacyPolicyConsentNo", &AnalyticsManager::PrivacyPolicyConsentNo)
        .op("PrivacyPolicyDocumentReading", &AnalyticsManager::PrivacyPolicyDocumentReading)
        .op("currentVersion", &AnalyticsManager::currentVersion)
        .op("GameStartStatus", &AnalyticsManager::GameStartStatus)
        .op("rateus", &AnalyticsManager::rateus)
        .op("moregames", &AnalyticsManager::moregames)
        .op("MatchesWon", &AnalyticsManager::MatchesWon)
        .op("MatchesLoss", &AnalyticsManager::MatchesLoss)
        .op("NeverAskAgainForRemoveAds", &AnalyticsManager::NeverAskAgainForRemoveAds);
}

}  // namespace pr

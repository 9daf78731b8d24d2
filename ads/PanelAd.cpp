// The panel's ad opens half a second of game time after the notice, so a frozen game holds it back.
#include "ads/PanelAd.h"

#include "ads/AdsManager.h"
#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/ShowObject.h"

namespace pr {

namespace {
constexpr double kNoticeSeconds = 0.5;
}  // namespace

void PanelAd::onEnable() {
    const AdsManager* facade = AdsManager::current();
    if (!facade) {
        debugLog("PanelAd: no ads facade, no ad offered");
        return;
    }
    if (!facade->isMenuAdReadyToShow()) return;
    show(veiwingAd, true);
    invoke("ShowAd", kNoticeSeconds);
}

void PanelAd::ShowAd() {
    if (AdsManager* facade = AdsManager::current())
        facade->showChartBoostInterstial();
    else
        debugLog("PanelAd: no ads facade, no ad shown");
    show(veiwingAd, false);
}

PR_REGISTER(PanelAd) {
    c.field("veiwingAd", &PanelAd::veiwingAd).op("ShowAd", &PanelAd::ShowAd);
}

}  // namespace pr

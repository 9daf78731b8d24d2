// The banner's registration and its rotation counter.
#include "promo/PromoBanner.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"

namespace pr {

PromoBanner::Statics& PromoBanner::statics() {
    return Engine::get().slot<Statics>();
}

PR_REGISTER(PromoBanner) {
    c.base<PromoTile>()
        .staticField("pickGame", []() -> double& { return PromoBanner::statics().pickGame; })
        .field("bannerText", &PromoBanner::bannerText);
}

}  // namespace pr

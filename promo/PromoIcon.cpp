// The icon's registration and its rotation counter.
#include "promo/PromoIcon.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"

namespace pr {

PromoIcon::Statics& PromoIcon::statics() {
    return Engine::get().slot<Statics>();
}

PR_REGISTER(PromoIcon) {
    c.base<PromoTile>()
        .staticField("pickGame", []() -> double& { return PromoIcon::statics().pickGame; })
        .field("gameName", &PromoIcon::gameName);
}

}  // namespace pr

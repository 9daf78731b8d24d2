// The interstitial's first step: it raises its own canvas above every other, finds its targets by name when the
// scene leaves them unset, and sends nothing when it has no canvas to show in.
#include <gtest/gtest.h>

#include "engine/net/ScriptedResponder.h"
#include "engine/net/WebService.h"
#include "engine/ui/Canvas.h"
#include "promo/CrossPromo.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

class CrossPromoSceneTest : public EngineFixture {
protected:
    void SetUp() override { startEngine("promo/data/raise"); }
    CrossPromo* promo() { return at("Promo/CrossPromo")->getComponent<CrossPromo>(); }
};

TEST_F(CrossPromoSceneTest, ItsCanvasEndsAboveEveryOtherAndHidden) {
    ASSERT_TRUE(eng().loadSceneNow("Raise"));
    frames(1);
    Canvas* own = at("Promo")->getComponent<Canvas>();
    // 5 raises it to 6; 2 does not; meeting itself at 6 raises it once more.
    EXPECT_EQ(own->sortingOrder, 7);
    EXPECT_FALSE(own->enabled());
    EXPECT_EQ(eng().web().responder().received(), 1u);
    promo()->requestOrlimAds();
    EXPECT_EQ(own->sortingOrder, 8);
}

TEST_F(CrossPromoSceneTest, UnsetTargetsAreFoundByTheirNames) {
    ASSERT_TRUE(eng().loadSceneNow("ByName"));
    frames(1);
    EXPECT_EQ(&promo()->txtTitle->object(), at("Elsewhere/_t8t_title"));
    EXPECT_EQ(&promo()->imgPromo512->object(), at("Elsewhere/_promo512"));
}

TEST_F(CrossPromoSceneTest, WithoutACanvasAboveItNothingIsFetched) {
    ASSERT_TRUE(eng().loadSceneNow("NoCanvas"));
    frames(2);
    EXPECT_EQ(eng().web().responder().received(), 0u);
    EXPECT_EQ(logCount("Orlim Interstitial ERROR: 'Holder/CrossPromo' has no parent with a canvas"), 1);
}

}  // namespace pr::test

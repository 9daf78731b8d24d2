// The play scene's score pops: strikes close together in place and time give pops that never meet, each readable at
// full strength until the very end of its life.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/SceneDrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "gameplay/StrikeFeedback.h"
#include "state/RunState.h"
#include "tests/gameplay/PlaySceneFixture.h"

namespace pr::test {
namespace {

// Where a held pendulum strikes in the play scene, in front of the camera.
const Vec3 kStrike{2.8f, 1.5f, -8.0f};

class StrikeFeedbackTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        SceneObject* holder = engine->world().findByPath("HUD/StrikeFeedback");
        ASSERT_NE(holder, nullptr);
        feedback = holder->getComponent<StrikeFeedback>();
        ASSERT_NE(feedback, nullptr);
    }
    // RECT's place in canvas units, as the HUD lays it out.
    UiBox laidOut(const UIRect& rect) const {
        const float w = static_cast<float>(engine->screenWidth()), h = static_cast<float>(engine->screenHeight());
        const float scale = feedback->canvas->scaleFor(w, h);
        return rect.screenRect(w / scale, h / scale);
    }
    std::vector<UiBox> shownPops() const {
        std::vector<UiBox> boxes;
        for (const Ref<Text>& pop : feedback->pops)
            if (pop && pop->object().activeInHierarchy())
                boxes.push_back(laidOut(*pop->object().getComponent<UIRect>()));
        return boxes;
    }

    StrikeFeedback* feedback = nullptr;
};

TEST_F(StrikeFeedbackTest, PopsOfStrikesCloseTogetherNeverMeetAndStayAtFullStrengthUntilTheirLastMoments) {
    struct Strike {
        int frame;
        StrikeKind kind;
        int points;
        Vec3 offset;
    };
    struct Case {
        const char* what;
        std::vector<Strike> strikes;
        int most;
    };
    const Case cases[] = {
        {"a shield and a coin car in one frame",
         {{0, StrikeKind::shieldPickup, 0, {}}, {0, StrikeKind::target, 10, {}}},
         2},
        {"three strikes in one frame a little apart",
         {{0, StrikeKind::target, 10, {}},
          {0, StrikeKind::bonus, 100, {0.4f, 0.3f, 0.2f}},
          {0, StrikeKind::shieldedHit, 50, {-0.3f, 0, -0.3f}}},
         3},
        {"a second strike while the first pop rises",
         {{0, StrikeKind::target, 10, {}}, {6, StrikeKind::target, 10, {}}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(engine->loadSceneNow("GamePlay"));
        engine->stepFixed();
        SceneObject* holder = engine->world().findByPath("HUD/StrikeFeedback");
        ASSERT_NE(holder, nullptr);
        feedback = holder->getComponent<StrikeFeedback>();
        int most = 0;
        const int frames = static_cast<int>(feedback->popSeconds * 60.0f) + 20;
        for (int f = 0; f < frames; ++f) {
            for (const Strike& s : c.strikes)
                if (s.frame == f) RunState::current().struck.emit(s.kind, s.points, kStrike + s.offset);
            engine->stepFixed();
            const std::vector<UiBox> boxes = shownPops();
            most = std::max(most, static_cast<int>(boxes.size()));
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].meets(boxes[j])) << "frame " << f << ": pops " << i << " and " << j;
            // Text and backing at full strength for all but the last moments of the first pop.
            const Text& first = *feedback->pops[0];
            if (f < static_cast<int>(feedback->popSeconds * (1.0f - feedback->popFadePart) * 60.0f) - 1) {
                EXPECT_FLOAT_EQ(first.color.a, 1.0f) << "frame " << f;
                const auto* back = first.object().getComponent<Image>();
                ASSERT_NE(back, nullptr);
                EXPECT_GT(back->color.a, 0.9f) << "frame " << f;
            }
        }
        EXPECT_EQ(most, c.most);
        EXPECT_EQ(feedback->popsShown, 0);
    }
}

TEST_F(StrikeFeedbackTest, CoinsFlyIntoTheCoinIconAndNeverOverTheScoreDigits) {
    SceneObject* digits = engine->world().findByPath("HUD/GamePlayPanel/ScoreText");
    ASSERT_NE(digits, nullptr);
    const UiBox score = laidOut(*digits->getComponent<UIRect>());
    const UiBox icon = laidOut(*feedback->coinTarget);
    // From strikes across the road: the near lanes and the far ones, left and right.
    for (const Vec3& offset : {Vec3{}, Vec3{0, 0, 12}, Vec3{6, 0, 6}, Vec3{-2, 0, -4}}) {
        SCOPED_TRACE(offset.z);
        RunState::current().struck.emit(StrikeKind::target, 10, kStrike + offset);
        UiBox last{};
        for (int f = 0; f < static_cast<int>(feedback->flySeconds * 60.0f) + 10; ++f) {
            engine->stepFixed();
            for (const Ref<UIRect>& coin : feedback->coins) {
                if (!coin || !coin->object().activeInHierarchy()) continue;
                last = laidOut(*coin);
                EXPECT_FALSE(last.meets(score)) << "frame " << f;
            }
        }
        EXPECT_EQ(feedback->coinsFlying, 0);
        // Its last place before landing is over the icon.
        EXPECT_NEAR(last.x + last.width * 0.5f, icon.x + icon.width * 0.5f, icon.width * 0.5f);
        EXPECT_NEAR(last.y + last.height * 0.5f, icon.y + icon.height * 0.5f, icon.height * 0.5f);
    }
}

TEST_F(StrikeFeedbackTest, APopAppearsOverTheStrikeOnWideAndUprightScreensAlike) {
    // Each screen draws the strike where its own view puts it (an upright one frames the road from further back);
    // the pop stands the same way off that point on every screen.
    struct Case {
        int width, height;
    };
    std::vector<float> across;
    for (const Case& c : {Case{1280, 720}, Case{720, 1280}, Case{390, 844}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine->setScreenSize(c.width, c.height);
        ASSERT_TRUE(engine->loadSceneNow("GamePlay"));
        engine->stepFixed();
        feedback = engine->world().findByPath("HUD/StrikeFeedback")->getComponent<StrikeFeedback>();
        RunState::current().struck.emit(StrikeKind::target, 10, kStrike);
        engine->stepFixed();
        ASSERT_EQ(feedback->popsShown, 1);
        const float scale = feedback->canvas->scaleFor(static_cast<float>(c.width), static_cast<float>(c.height));
        const UiBox pop = laidOut(*feedback->pops[0]->object().getComponent<UIRect>());
        SceneDrawList drawn;
        drawn.build(engine->world(), nullptr, static_cast<float>(c.width) / static_cast<float>(c.height));
        const Vec3 v = drawn.view().view.transformPoint(kStrike);
        const float strikeAcross = (drawn.view().projection.m[0] * v.x / -v.z + 1.0f) * 0.5f;
        across.push_back((pop.x + pop.width * 0.5f) / (static_cast<float>(c.width) / scale) - strikeAcross);
        EXPECT_GT(pop.y, 0.0f);
        EXPECT_LT(pop.yMax(), static_cast<float>(c.height) / scale);
    }
    for (float a : across) EXPECT_NEAR(a, across[0], 0.01f);
}

}  // namespace
}  // namespace pr::test

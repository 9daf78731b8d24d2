// The car signs: they follow the car's tag and its strike, come and go with the cars, and mark the fail moment.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPose.h"
#include "engine/scene/AssetStore.h"
#include "gameplay/CarSigns.h"
#include "gameplay/FailFlash.h"
#include "state/RunState.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

class CarSignsTest : public EngineFixture {
protected:
    void SetUp() override {
        startEngine("gameplay/data/signs");
        ASSERT_TRUE(eng().loadSceneNow("Signs"));
        frames(1);
    }
    // The root objects made from template NAME (their names start with it), shown or not.
    int count(const std::string& name, bool shownOnly = true) {
        int n = 0;
        World& w = eng().world();
        for (std::size_t i = 0; i < w.rootCount(); ++i)
            n += w.root(i)->name.rfind(name, 0) == 0 && (!shownOnly || w.root(i)->activeSelf());
        return n;
    }
    SceneObject* shown(const std::string& name) {
        World& w = eng().world();
        for (std::size_t i = 0; i < w.rootCount(); ++i)
            if (w.root(i)->name.rfind(name, 0) == 0 && w.root(i)->activeSelf()) return w.root(i);
        return nullptr;
    }
    CarSigns& signs() { return *at("Signs")->getComponent<CarSigns>(); }
};

TEST_F(CarSignsTest, OnlyTargetAndForbiddenCarsOnTheCarAndHazardLayersGetSigns) {
    // The coin bag has its own tag; the far car is on another layer.
    EXPECT_EQ(signs().tracked(), 1);
    EXPECT_EQ(count("Coin", false), 1);
}

TEST_F(CarSignsTest, ARootThatBecomesACarByTagOrLayerGetsSignsTheNextFrame) {
    struct Case {
        const char* name;
        const char* tag;
        int layer;
    };
    // The bag only changes its tag, the far car only its layer; no object comes or goes meanwhile.
    const Case cases[] = {{"Bag", "finish", 10}, {"Far", "fail", 13}};
    int tracked = signs().tracked();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames(2);
        SceneObject& o = *at(c.name);
        o.tag = c.tag;
        if (o.layer() != c.layer) o.setLayer(c.layer);
        frames(1);
        EXPECT_EQ(signs().tracked(), ++tracked);
    }
}

TEST_F(CarSignsTest, TheSignsFollowTheTagAndAStruckCarShowsNone) {
    struct Case {
        const char* tag;
        bool collider;
        int coin, noEntry, outline;
    };
    const Case cases[] = {
        {"finish", true, 1, 0, 1}, {"fail", true, 0, 1, 0},   {"finish", false, 0, 0, 0},
        {"fail", false, 0, 0, 0},  {"finish", true, 1, 0, 1},
    };
    SceneObject& car = *at("Car");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.collider ? " on the road" : " struck"));
        car.tag = c.tag;
        car.getComponent<MeshCollider>()->setEnabled(c.collider);
        frames(1);
        EXPECT_EQ(count("Coin"), c.coin);
        EXPECT_EQ(count("NoEntry"), c.noEntry);
        EXPECT_EQ(count("Outline"), c.outline);
    }
}

TEST_F(CarSignsTest, TheCoinSignRidesAboveTheCarFacingTheCamera) {
    frames(1);
    SceneObject* coin = shown("Coin");
    ASSERT_NE(coin, nullptr);
    const Vec3 car = at("Car")->transform().position(), sign = coin->transform().position();
    EXPECT_NEAR(sign.x, car.x, 1e-4);
    EXPECT_NEAR(sign.z, car.z, 1e-4);
    // Half the body's height, the lift, give or take the bob.
    EXPECT_NEAR(sign.y, car.y + 0.5f + signs().lift, signs().bob + 1e-4);
    const Vec3 ahead = coin->transform().forward(), cameraAhead = at("Camera")->transform().forward();
    EXPECT_NEAR(ahead.x, cameraAhead.x, 1e-4);
    EXPECT_NEAR(ahead.y, cameraAhead.y, 1e-4);
}

TEST_F(CarSignsTest, ACarOutOfTheCameraViewShowsNoSignsUntilItComesBack) {
    struct Case {
        const char* where;
        Vec3 at;
        int coin, outline;
    };
    // The camera stands at x = -10 looking down +x.
    const Case cases[] = {{"behind the camera", {-40, 0.5f, 0}, 0, 0},
                          {"far off to the side", {20, 0.5f, 400}, 0, 0},
                          {"back on the road ahead", {20, 0.5f, 0}, 1, 1}};
    SceneObject& car = *at("Car");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        car.transform().setPosition(c.at);
        frames(1);
        EXPECT_EQ(count("Coin"), c.coin);
        EXPECT_EQ(count("Outline"), c.outline);
    }
    ASSERT_NE(shown("Coin"), nullptr);
    EXPECT_NEAR(shown("Coin")->transform().position().x, 20.0f, 1e-4);
}

TEST_F(CarSignsTest, OnATallScreenTheSignsFollowTheViewAsDrawnFromTheFramedEye) {
    // A band wide enough that the framed eye stands far behind the camera's own place.
    auto* cam = at("Camera")->getComponent<Camera>();
    cam->tallBandMin = {18, 0, -20};
    cam->tallBandMax = {22, 2, 20};
    eng().setScreenSize(720, 1280);
    SceneObject& car = *at("Car");
    car.transform().setPosition({-20, 0.5f, 0});
    frames(1);
    EXPECT_EQ(count("Coin"), 1);
    eng().setScreenSize(1280, 720);
    frames(1);
    EXPECT_EQ(count("Coin"), 0);
}

TEST_F(CarSignsTest, AHazardGetsItsSignWhenItAppearsAndTakesItAwayWhenItGoes) {
    SceneObject* hazard = eng().instantiate(*eng().assets().loadTemplate("templates/Hazard"), {25, 0.5f, 3}, {});
    frames(1);
    EXPECT_EQ(signs().tracked(), 2);
    EXPECT_EQ(count("NoEntry"), 1);
    EXPECT_EQ(count("NoEntry", false), 2);
    eng().destroy(hazard);
    frames(2);
    EXPECT_EQ(signs().tracked(), 1);
    EXPECT_EQ(count("NoEntry", false), 1);
}

TEST_F(CarSignsTest, TheFailingCarIsOutlinedAndTheFlashFadesOnRealTimeThenLeaves) {
    RunState& run = RunState::current();
    run.failCause = FailCause::forbiddenHit;
    run.failCar = at("Car");
    frames(1);
    // The target outline gives way to the fail outline, around the same car.
    ASSERT_EQ(count("Outline"), 1);
    EXPECT_NEAR(shown("Outline")->transform().position().x, at("Car")->transform().position().x, 1e-4);
    EXPECT_EQ(count("Outline", false), 2);

    // The fail panel freezes play: the flash still runs out.
    eng().time().setTimeScale(0.0);
    run.runFailed.emit();
    ASSERT_EQ(count("Flash"), 1);
    frames(12);
    auto* flash = shown("Flash")->getComponent<FailFlash>();
    ASSERT_NE(flash, nullptr);
    EXPECT_GT(flash->tint->color.a, 0.0f);
    EXPECT_LT(flash->tint->color.a, flash->peak);
    frames(14);
    EXPECT_EQ(count("Flash", false), 0);
    EXPECT_EQ(count("Outline"), 1);
}

TEST_F(CarSignsTest, AShieldCarrierAndABonusGetTheirOwnSignsOnlyWithTheirTemplates) {
    // Without their templates neither is tracked: the bag of the scene has had no sign so far.
    ASSERT_EQ(signs().tracked(), 1);
    SceneObject* carrier = eng().instantiate(*eng().assets().loadTemplate("templates/Carrier"), {25, 0.5f, 3}, {});
    frames(1);
    EXPECT_EQ(signs().tracked(), 1);

    signs().shieldSign = eng().assets().loadTemplate("templates/Shield");
    signs().bonusSign = eng().assets().loadTemplate("templates/Bonus");
    frames(1);
    EXPECT_EQ(signs().tracked(), 3);
    EXPECT_EQ(count("Shield"), 1);
    EXPECT_EQ(count("Bonus"), 1);
    // Neither carries a coin or a no-entry sign of its own: those stay with the one target car.
    EXPECT_EQ(count("Coin"), 1);
    EXPECT_EQ(count("NoEntry"), 0);
    const Vec3 badge = shown("Shield")->transform().position(), glow = shown("Bonus")->transform().position();
    EXPECT_NEAR(badge.x, 25.0f, 1e-4);
    EXPECT_NEAR(badge.y, 0.5f + 0.5f + signs().shieldLift, signs().bob + 1e-4);
    EXPECT_NEAR(glow.x, 30.0f, 1e-4);
    EXPECT_NEAR(glow.y, 0.5f, 1e-4);

    struct Case {
        const char* what;
        bool showShield, showBonus, collider;
        int shield, bonus;
    };
    const Case cases[] = {{"shield signs switched off", false, true, true, 0, 1},
                          {"bonus signs switched off", true, false, true, 1, 0},
                          {"the carrier struck", true, true, false, 0, 1},
                          {"both back", true, true, true, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        signs().showShield = c.showShield;
        signs().showBonus = c.showBonus;
        carrier->getComponent<MeshCollider>()->setEnabled(c.collider);
        frames(1);
        EXPECT_EQ(count("Shield"), c.shield);
        EXPECT_EQ(count("Bonus"), c.bonus);
    }

    // A picked-up carrier is destroyed: its badge goes with it, the bag keeps its glow.
    eng().destroy(carrier);
    frames(2);
    EXPECT_EQ(signs().tracked(), 2);
    EXPECT_EQ(count("Shield", false), 0);
    EXPECT_EQ(count("Bonus"), 1);
}

TEST_F(CarSignsTest, TheFailOutlineIsDrawnWhereTheFailingCarIsDrawnThroughItsJolt) {
    RunState& run = RunState::current();
    run.failCause = FailCause::forbiddenHit;
    run.failCar = at("Car");
    auto* jolt = at("Car")->addComponent<DrawPose>();
    struct Case {
        bool jolting;
        float up;
    };
    for (const Case& c : {Case{true, 0.8f}, Case{false, 0.0f}}) {
        SCOPED_TRACE(c.jolting);
        jolt->offset = {0, c.up, 0};
        jolt->setEnabled(c.jolting);
        frames(1);
        SceneObject* mark = shown("Outline");
        ASSERT_NE(mark, nullptr);
        auto* drawn = mark->getComponent<DrawPose>();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->enabled(), c.jolting);
        EXPECT_FLOAT_EQ(drawn->offset.y, c.up);
        // The outline itself stays on the car's transform.
        EXPECT_NEAR(mark->transform().position().y, at("Car")->transform().position().y, 1e-4);
    }
}

}  // namespace pr::test

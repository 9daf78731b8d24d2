// A camera framed for 16:9 keeps its view on wider screens and its side-to-side view on narrower ones; on tall
// screens it frames its band in the middle third, as wide as the screen allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawList.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {
namespace {

constexpr float kDesign = 16.0f / 9.0f;

class CameraFitTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        camera = eng().world().createObject("Camera")->addComponent<Camera>();
        camera->fieldOfView = 55;
    }
    SceneView viewAt(float aspect) {
        SceneDrawList list;
        list.build(eng().world(), nullptr, aspect);
        return list.view();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraFitTest, ScreensAtLeastAsWideAsTheFrameDrawExactlyAsBefore) {
    for (float aspect : {kDesign, 21.0f / 9.0f, 3.0f}) {
        camera->fitAspect = 0;
        const SceneView plain = viewAt(aspect);
        camera->fitAspect = kDesign;
        const SceneView fitted = viewAt(aspect);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(fitted.projection.m[i], plain.projection.m[i]) << aspect << " " << i;
        EXPECT_EQ(fitted.tanHalfY, plain.tanHalfY);
        EXPECT_EQ(camera->verticalFieldOfViewFor(aspect), 55.0f);
    }
}

TEST_F(CameraFitTest, NarrowScreensKeepTheHorizontalViewOfTheFrame) {
    camera->fitAspect = kDesign;
    const SceneView wide = viewAt(kDesign);
    for (float aspect : {9.0f / 16.0f, 1.0f, 4.0f / 3.0f}) {
        const SceneView narrow = viewAt(aspect);
        EXPECT_NEAR(narrow.tanHalfX, wide.tanHalfX, 1e-5f) << aspect;
        // The projection's x scale is 1 / tan(half the horizontal view).
        EXPECT_NEAR(narrow.projection.m[0], wide.projection.m[0], 1e-5f) << aspect;
        EXPECT_GT(narrow.tanHalfY, wide.tanHalfY);
    }
    // Without a frame the vertical view is kept and the sides are cut.
    camera->fitAspect = 0;
    EXPECT_NEAR(viewAt(9.0f / 16.0f).tanHalfY, std::tan(27.5f * Quat::kDegToRad), 1e-6f);
}

// A road's strike band seen from behind and above, as a play scene sets it up: lanes along +x, the band across them.
class CameraBandTest : public CameraFitTest {
protected:
    void SetUp() override {
        CameraFitTest::SetUp();
        camera->fitAspect = kDesign;
        camera->object().transform().setPositionAndRotation(kEye, Quat::euler(17, 90, 0));
        camera->tallBandMin = {-1.8f, 0.0f, -9.4f};
        camera->tallBandMax = {1.8f, 3.8f, 9.4f};
        camera->tallFieldOfView = 40;
    }
    // Where POINT lands on the screen, -1 to 1 each way (y up); false behind the eye.
    static bool onScreen(const SceneView& v, const Vec3& point, float& x, float& y) {
        const Vec3 p = v.view.transformPoint(point);
        if (p.z >= 0) return false;
        x = v.projection.m[0] * p.x / -p.z;
        y = v.projection.m[5] * p.y / -p.z;
        return true;
    }
    static Vec3 corner(const Vec3& lo, const Vec3& hi, int i) {
        return {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    }
    static constexpr Vec3 kEye{-16.0f, 9.5f, 0.0f};
};

TEST_F(CameraBandTest, TallScreensFrameTheBandInTheMiddleThirdAsWideAsTheyAllow) {
    const struct { int width, height; } sizes[] = {{720, 1280}, {390, 844}, {1080, 2400}, {600, 800}, {1000, 1001}};
    for (const auto& size : sizes) {
        const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
        const SceneView v = viewAt(aspect);
        EXPECT_NEAR(v.tanHalfY, std::tan(20.0f * Quat::kDegToRad), 1e-6f);
        float left = 1, right = -1, low = 1, high = -1;
        for (int i = 0; i < 8; ++i) {
            float x = 0, y = 0;
            ASSERT_TRUE(onScreen(v, corner(camera->tallBandMin, camera->tallBandMax, i), x, y));
            left = std::min(left, x), right = std::max(right, x), low = std::min(low, y), high = std::max(high, y);
        }
        EXPECT_GE(low, -1.0f / 3.0f - 1e-4f) << size.width << "x" << size.height;
        EXPECT_LE(high, 1.0f / 3.0f + 1e-4f) << size.width << "x" << size.height;
        EXPECT_NEAR(std::max(-left, right), camera->tallBandFill, 1e-3f) << size.width << "x" << size.height;
        EXPECT_NEAR(left + right, 0.0f, 1e-3f) << size.width << "x" << size.height;
        // Every lane's outer edge (the road is 12 wide) stays inside the screen across the band.
        for (float x : {-1.8f, 0.0f, 1.8f})
            for (float edge : {-6.0f, 6.0f}) {
                float sx = 0, sy = 0;
                ASSERT_TRUE(onScreen(v, {x, 0, edge}, sx, sy));
                EXPECT_LT(std::abs(sx), 1.0f) << size.width << "x" << size.height << " edge " << edge;
            }
        // The approach lies above the band: a car far up the road shows between the band and the top.
        float fx = 0, fy = 0;
        ASSERT_TRUE(onScreen(v, {100, 0, 0}, fx, fy));
        EXPECT_GT(fy, high) << size.width << "x" << size.height;
        EXPECT_LT(fy, 1.0f) << size.width << "x" << size.height;
        // The band is larger than the plain fit would draw it.
        camera->tallBandMax = camera->tallBandMin;
        float px = 0, py = 0;
        ASSERT_TRUE(onScreen(viewAt(aspect), corner(camera->tallBandMin, {1.8f, 3.8f, 9.4f}, 6), px, py));
        EXPECT_GT(right, 1.5f * px) << size.width << "x" << size.height;
        camera->tallBandMax = {1.8f, 3.8f, 9.4f};
    }
}

TEST_F(CameraBandTest, WideScreensAndTheObjectItselfAreUntouched) {
    for (float aspect : {kDesign, 800.0f / 450.0f, 4.0f / 3.0f, 1.0f, 21.0f / 9.0f}) {
        const SceneView framed = viewAt(aspect);
        camera->tallBandMax = camera->tallBandMin;
        const SceneView plain = viewAt(aspect);
        camera->tallBandMax = {1.8f, 3.8f, 9.4f};
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(framed.projection.m[i], plain.projection.m[i]) << aspect << " " << i;
            EXPECT_EQ(framed.view.m[i], plain.view.m[i]) << aspect << " " << i;
        }
    }
    viewAt(9.0f / 16.0f);
    EXPECT_EQ(camera->object().transform().position(), kEye);
}

TEST_F(CameraBandTest, AMovedCameraCarriesTheFramedEyeAlong) {
    const float aspect = 9.0f / 16.0f;
    const Vec3 framed = viewAt(aspect).eye;
    const Vec3 shake{0.2f, -0.1f, 0.3f};
    camera->object().transform().setPosition(kEye + shake);
    // Also when the drawing and the signs see the screen's shape rounded apart.
    for (float a : {aspect, aspect * 1.0005f, aspect}) {
        const Vec3 moved = viewAt(a).eye;
        EXPECT_NEAR(moved.x - framed.x, shake.x, 1e-4f) << a;
        EXPECT_NEAR(moved.y - framed.y, shake.y, 1e-4f) << a;
        EXPECT_NEAR(moved.z - framed.z, shake.z, 1e-4f) << a;
    }
}

}  // namespace
}  // namespace pr::test

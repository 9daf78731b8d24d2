// A camera framed for 16:9 keeps its view on wider screens and its side-to-side view on narrower ones.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pr::test

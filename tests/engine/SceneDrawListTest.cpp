// What the 3D view gathers from the world: batches, culling and order, the camera's light and sky, blob shadows and
// particles.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "engine/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPose.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleObject.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/Skybox.h"
#include "engine/render/Texture.h"
#include "engine/shared/Mesh.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {
namespace {

// Holds one draw list that lives through the whole test, so that a test can build it repeatedly
// and see what it keeps from one build to the next.
class SceneDrawListTest : public EngineFixture {
protected:
    // A camera at the origin looking along +z.
    void SetUp() override {
        EngineFixture::SetUp();
        // Created before anything a test adds. Tests find it again by this name or as the world's
        // first root.
        SceneObject* cam = eng().world().createObject("Camera");
        cam->addComponent<Camera>();
    }
    // Places a drawn object. Without a material it gets the shared solid one, and equal mesh names
    // give the same mesh pointer, so that plain boxes can fall into one batch.
    SceneObject* box(const std::string& name, const Vec3& pos, std::shared_ptr<Material> m = nullptr,
                     const char* mesh = "builtin/cube") {
        SceneObject* o = eng().world().createObject(name);
        o->transform().setLocalPosition(pos);
        auto* r = o->addComponent<MeshRenderer>();
        // Indexing the map inserts an empty pointer the first time a name is seen; the next line
        // then fills it.
        auto& shared = meshes[mesh];
        if (!shared) shared = Mesh::builtin(mesh);
        r->mesh = shared;
        r->material = m ? m : solid;
        return o;
    }
    // Returns the fixture's own list, not a copy: the next build changes what an earlier returned
    // reference shows.
    const SceneDrawList& build(std::shared_ptr<Material> sky = nullptr) {
        list.build(eng().world(), sky, 16.0f / 9.0f);
        return list;
    }
    std::shared_ptr<Material> solid = std::make_shared<Material>();
    // One mesh per name, as the asset store shares them.
    std::map<std::string, std::shared_ptr<Mesh>> meshes;
    SceneDrawList list;
};

// Six objects are placed and four are drawn. A and B share a batch, the ball has another mesh, and
// the window is a cube like A but see-through, which makes three batches.
TEST_F(SceneDrawListTest, BatchesByMeshAndSeeThroughAndSkipsWhatIsOff) {
    auto glass = std::make_shared<Material>();
    // An alpha below 1 is what makes the window's batch transparent.
    glass->color.a = 0.5f;
    box("A", {0, 0, 10});
    box("B", {1, 0, 12});
    box("Ball", {0, 0, 14}, nullptr, "builtin/sphere");
    box("Window", {0, 0, 11}, glass);
    box("Hidden", {0, 0, 10})->setActive(false);
    box("Off", {0, 0, 10})->getComponent<MeshRenderer>()->setEnabled(false);
    const auto& l = build();
    ASSERT_EQ(l.batches().size(), 3u);
    EXPECT_EQ(l.instanceCount(), 4u);
    int transparent = 0;
    for (const auto& b : l.batches()) transparent += b.transparent ? static_cast<int>(b.instances.size()) : 0;
    EXPECT_EQ(transparent, 1);
    // A, B and the window are cubes of 12 triangles each. The ball adds its own count, three
    // indices to a triangle.
    EXPECT_EQ(l.triangleCount(), 3 * 12 + Mesh::builtin("builtin/sphere")->indices.size() / 3);
}

// The three visible boxes are created in the order far, near, middle, so the expected order 5, 20,
// 50 can only come from sorting.
TEST_F(SceneDrawListTest, CullsWhatTheCameraCannotSeeAndSortsNearFirst) {
    box("Behind", {0, 0, -10});
    box("FarLeft", {-200, 0, 10});
    box("Far", {0, 0, 50});
    box("Near", {0, 0, 5});
    box("Middle", {0, 0, 20});
    const auto& l = build();
    EXPECT_EQ(l.culledCount(), 2u);
    ASSERT_EQ(l.instanceCount(), 3u);
    const auto& inst = l.batches()[0].instances;
    // Elements 12, 13 and 14 of the model matrix are its x, y and z translation, so this reads the
    // distance along the camera's view.
    EXPECT_FLOAT_EQ(inst[0].model.m[14], 5);
    EXPECT_FLOAT_EQ(inst[1].model.m[14], 20);
    EXPECT_FLOAT_EQ(inst[2].model.m[14], 50);
}

TEST_F(SceneDrawListTest, GlowAddsToEmissionAndChildrenFollowTheirParents) {
    auto lamp = std::make_shared<Material>();
    lamp->emission = {0.1f, 0.2f, 0.3f, 1};
    lamp->setColor("_GlowColorMult", {0.5f, 0.5f, 0.5f, 1});
    SceneObject* parent = eng().world().createObject("Parent");
    parent->transform().setLocalPosition({0, 0, 10});
    parent->transform().setLocalScale({2, 2, 2});
    SceneObject* child = box("Lamp", {1, 0, 0}, lamp);
    // With false the child keeps its local position, which from now on is measured in the parent's
    // space. The two asserts on the matrix below rely on that.
    child->setParent(parent, false);
    const auto& l = build();
    ASSERT_EQ(l.instanceCount(), 1u);
    const MeshInstance& i = l.batches()[0].instances[0];
    // Emission and glow are added per channel: 0.1 + 0.5 for red and 0.3 + 0.5 for blue.
    EXPECT_NEAR(i.emission.r, 0.6f, 1e-6f);
    EXPECT_NEAR(i.emission.b, 0.8f, 1e-6f);
    // The local x of 1 is doubled by the parent's scale, and the z comes wholly from the parent's
    // position.
    EXPECT_FLOAT_EQ(i.model.m[12], 2);
    EXPECT_FLOAT_EQ(i.model.m[14], 10);
}

TEST_F(SceneDrawListTest, ADrawPoseMovesTurnsAndLightsWhatIsDrawnButNotTheTransform) {
    SceneObject* car = eng().world().createObject("Car");
    car->transform().setLocalPosition({0, 0, 10});
    SceneObject* cabin = box("Cabin", {0, 1, 0});
    cabin->setParent(car, false);
    auto* pose = car->addComponent<DrawPose>();
    pose->offset = {0, 2, 0};
    // A half turn about z, taken about the car's own position: the cabin one above it ends one below it.
    pose->turn = Quat::axisAngle({0, 0, 1}, 180.0f);
    pose->glow = {0.5f, 0.25f, 0, 1};
    struct Case {
        bool on;
        float y, glowR;
    };
    // With the pose on, the half turn takes the cabin from 1 to -1 and the offset lifts it by 2,
    // back to 1. The turn alone would give -1 and the offset alone 3. With the pose off, the cabin
    // is drawn at its plain height without glow.
    for (const Case& c : {Case{true, 2 - 1, 0.5f}, Case{false, 1, 0.0f}}) {
        SCOPED_TRACE(c.on);
        pose->setEnabled(c.on);
        const auto& l = build();
        ASSERT_EQ(l.instanceCount(), 1u);
        const MeshInstance& i = l.batches()[0].instances[0];
        EXPECT_NEAR(i.model.m[13], c.y, 1e-5f);
        EXPECT_NEAR(i.model.m[14], 10, 1e-5f);
        EXPECT_NEAR(i.emission.r, c.glowR, 1e-6f);
        // The transform has to report the same height in both cases, because the pose acts on the
        // drawing alone.
        EXPECT_FLOAT_EQ(cabin->transform().position().y, 1);
    }
}

TEST_F(SceneDrawListTest, ADrawPoseOnTheCameraMovesTheEyeItIsDrawnFrom) {
    // The camera from SetUp is the first root.
    SceneObject* cam = eng().world().root(0);
    auto* pose = cam->addComponent<DrawPose>();
    pose->offset = {0.3f, -0.2f, 0};
    const auto& l = build();
    EXPECT_FLOAT_EQ(l.view().eye.x, 0.3f);
    EXPECT_FLOAT_EQ(l.view().eye.y, -0.2f);
    // The eye moved by the offset, but the camera object itself has to stay at the origin.
    EXPECT_FLOAT_EQ(cam->transform().position().x, 0);
}

TEST_F(SceneDrawListTest, SkyLightAndFogComeFromTheScene) {
    auto day = std::make_shared<Material>();
    day->color = {0.2f, 0.4f, 0.8f, 1};
    day->setColor("_Horizon", {0.9f, 0.9f, 1, 1});
    // No material is passed and the scene has no Skybox yet, so there is no sky to draw.
    EXPECT_FALSE(build().view().sky);
    EXPECT_TRUE(build(day).view().sky);
    // The zenith is the material's main colour and the horizon its "_Horizon" colour. Reading the
    // list directly works because build has just refilled that same list.
    EXPECT_FLOAT_EQ(list.view().skyZenith.b, 0.8f);
    EXPECT_FLOAT_EQ(list.view().skyHorizon.r, 0.9f);

    // An active Skybox in the scene wins over the scene's own; switched off, the scene's sky is back.
    auto night = std::make_shared<Material>();
    night->color = {0, 0, 0.1f, 1};
    SceneObject* env = eng().world().createObject("Night");
    env->addComponent<Skybox>()->material = night;
    auto* light = env->addComponent<Light>();
    light->intensity = 0.5f;
    light->color = {1, 1, 1, 1};
    auto* fog = env->addComponent<Fog>();
    fog->start = 10;
    fog->end = 5;
    build(day);
    EXPECT_FLOAT_EQ(list.view().skyZenith.b, 0.1f);
    // The light's colour is multiplied by its intensity: 1 * 0.5.
    EXPECT_FLOAT_EQ(list.view().lightColor.r, 0.5f);
    // A fog that ends before it starts is no fog.
    EXPECT_FALSE(list.view().fog);
    // Switching off the object takes its Skybox, Light and Fog out together.
    env->setActive(false);
    EXPECT_FLOAT_EQ(build(day).view().skyZenith.b, 0.8f);
}

// The blob's size of 1 by 1 is multiplied by the car's scale of 2 by 4, so the half axes are 1 and
// 2 long.
TEST_F(SceneDrawListTest, BlobShadowsLieFlatOnTheGroundUnderTheirObject) {
    SceneObject* car = eng().world().createObject("Car");
    car->transform().setLocalPosition({3, 5, 10});
    car->transform().setLocalScale({2, 1, 4});
    car->transform().setLocalEuler({0, 90, 0});
    auto* blob = car->addComponent<BlobShadow>();
    blob->size = {1, 0, 1};
    const auto& l = build();
    ASSERT_EQ(l.blobs().size(), 1u);
    const BlobInstance& b = l.blobs()[0];
    // The blob lies at its ground height, not at the car's height of 5.
    EXPECT_FLOAT_EQ(b.center.y, blob->groundHeight);
    EXPECT_FLOAT_EQ(b.halfX.y, 0);
    EXPECT_NEAR(b.halfX.length(), 1.0f, 1e-5f);
    EXPECT_NEAR(b.halfZ.length(), 2.0f, 1e-5f);
    // Turned a quarter: the car's length lies along x.
    EXPECT_NEAR(std::abs(b.halfZ.x), 2.0f, 1e-5f);
}

TEST_F(SceneDrawListTest, ParticlesAreTheSameForTheSameMomentAndBoundedByRateAndLifetime) {
    SceneObject* fx = eng().world().createObject("Sparks");
    fx->transform().setLocalPosition({0, 0, 10});
    auto* p = fx->addComponent<ParticleObject>();
    p->rate = 100;
    p->lifetime = 2;
    p->particleLifetime = 0.5f;
    // The effect has to run long enough for the first particles to have died, yet not past its own
    // lifetime of 2. Only then does the number alive stay level.
    frames(30);
    ASSERT_TRUE(p->isPlaying());
    // Copied out of the list, because the next build fills the list again and a reference would
    // compare it with itself.
    std::vector<ParticleInstance> first = build().particles();
    // A rate of 100 with particles living 0.5 gives 50 alive at a time. One either way is allowed
    // for a particle just being born or dying.
    EXPECT_GE(first.size(), 49u);
    EXPECT_LE(first.size(), 51u);
    std::vector<ParticleInstance> again = build().particles();
    ASSERT_EQ(first.size(), again.size());
    // Exact equality is meant: no time passes between the two builds, so the positions must not
    // depend on how often the list is built.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, again[i].position);
    for (const auto& q : first) EXPECT_GE(q.color.a, 0.0f);
    p->stop();
    EXPECT_TRUE(build().particles().empty());
}

// The rows run in order on one scene, and each starts from the state the last one left. The
// texture row, for instance, must come before the one that changes the pixels. A new row belongs
// where its change can be seen in the drawing.
TEST_F(SceneDrawListTest, EveryKindOfDrawnChangeGivesANewFingerprintAndAStillSceneKeepsIt) {
    auto glass = std::make_shared<Material>();
    glass->color.a = 0.5f;
    SceneObject* car = box("Car", {0, 0, 10});
    SceneObject* cabin = box("Cabin", {0, 1, 0}, glass);
    cabin->setParent(car, false);
    SceneObject* env = eng().world().createObject("Env");
    auto* light = env->addComponent<Light>();
    auto* fog = env->addComponent<Fog>();
    fog->start = 10;
    fog->end = 100;
    auto* blob = car->addComponent<BlobShadow>();
    auto* pose = car->addComponent<DrawPose>();
    Camera* cam = eng().world().findByPath("Camera")->getComponent<Camera>();
    auto* r = car->getComponent<MeshRenderer>();
    auto picture = std::make_shared<Texture>();
    picture->setPixels(1, 1, {255, 255, 255, 255});
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"moved",
         [&] {
             car->transform().setLocalPosition({0.5f, 0, 10});
         }},
        {"turned",
         [&] {
             car->transform().setLocalEuler({0, 10, 0});
         }},
        {"scaled",
         [&] {
             car->transform().setLocalScale({1, 2, 1});
         }},
        {"child moved",
         [&] {
             cabin->transform().setLocalPosition({0, 1.5f, 0});
         }},
        {"child turned",
         [&] {
             cabin->transform().rotateLocal({0, 0, 15});
         }},
        {"child moved in the world",
         [&] {
             // The cabin stood 1.5 * 2 = 3 high, since the car was scaled by 2 in y, so a world
             // height of 2 is a real change.
             cabin->transform().setPosition({0.5f, 2, 10});
         }},
        {"child turned in the world",
         [&] {
             cabin->transform().setRotation(Quat::euler({0, 45, 0}));
         }},
        {"child switched off", [&] { cabin->setActive(false); }},
        {"child back on", [&] { cabin->setActive(true); }},
        {"renderer off", [&] { r->setEnabled(false); }},
        {"renderer on", [&] { r->setEnabled(true); }},
        {"other mesh", [&] { r->mesh = Mesh::builtin("builtin/sphere"); }},
        {"other material", [&] { r->material = glass; }},
        {"material colour", [&] { glass->color.g = 0.3f; }},
        {"material emission",
         [&] {
             glass->emission = {0.2f, 0, 0, 1};
         }},
        {"material glow",
         [&] {
             glass->setColor("_GlowColorMult", {0, 0.4f, 0, 1});
         }},
        {"material texture", [&] { glass->texture = picture; }},
        {"new pixels",
         [&] {
             // The material still points to the same texture of the same size, so only its
             // contents can give this change away.
             picture->setPixels(1, 1, {0, 0, 0, 255});
         }},
        {"light colour",
         [&] {
             light->color = {0.5f, 0.5f, 1, 1};
         }},
        {"light turned",
         [&] {
             // The object carries just the light and the fog, so turning it changes the drawing
             // only through the light's direction.
             env->transform().setLocalEuler({30, 0, 0});
         }},
        {"fog", [&] { fog->end = 80; }},
        {"blob size",
         [&] {
             blob->size = {2, 0, 2};
         }},
        {"pose glow",
         [&] {
             pose->glow = {0.3f, 0, 0, 1};
         }},
        {"camera field of view", [&] { cam->fieldOfView = 50; }},
        {"camera moved",
         [&] {
             cam->transform().setLocalPosition({0, 1, 0});
         }},
        {"camera off", [&] { cam->setEnabled(false); }},
    };
    // The first build has nothing to reuse, so it must report a rebuild. Its fingerprint is what
    // the first row is compared with.
    std::uint64_t last = build().fingerprint();
    EXPECT_TRUE(list.rebuilt());
    for (const auto& c : cases) {
        c.change();
        const std::uint64_t now = build().fingerprint();
        EXPECT_TRUE(list.rebuilt()) << c.what;
        // Compared with the previous row only, so a row may return to an earlier state, as
        // switching the renderer back on does.
        EXPECT_NE(now, last) << c.what;
        // A new list knows no earlier frame. Its agreement with the kept list shows that updating
        // from the last build loses no change and leaves nothing stale.
        SceneDrawList fresh;
        fresh.build(eng().world(), nullptr, 16.0f / 9.0f);
        EXPECT_EQ(fresh.fingerprint(), now) << c.what;
        // With nothing changed, a second build must give the same fingerprint, and the next check
        // requires that it did so without gathering the scene again.
        EXPECT_EQ(build().fingerprint(), now) << c.what << ", then nothing";
        EXPECT_FALSE(list.rebuilt()) << c.what << ", then nothing";
        last = now;
    }
}

TEST_F(SceneDrawListTest, TheSkyTheScreenAndPlayingParticlesRedrawAStillScene) {
    box("Car", {0, 0, 10});
    auto day = std::make_shared<Material>();
    SceneObject* fx = eng().world().createObject("Sparks");
    fx->transform().setLocalPosition({0, 0, 10});
    auto* sparks = fx->addComponent<ParticleObject>();
    // Looping keeps the particles playing until the last row stops them.
    sparks->loop = true;
    frames(10);
    ASSERT_TRUE(sparks->isPlaying());
    // Two rows change nothing in the world. The first differs only by passing the sky material,
    // which the build before the loop did not, and the screen row only by its aspect. Later rows
    // keep the 4:3 shape so that their own change is the sole difference.
    const struct {
        const char* what;
        std::function<void()> change;
        float aspect;
    } cases[] = {
        {"a sky", [] {}, 16.0f / 9.0f},
        {"sky colour",
         [&] {
             day->color = {0.1f, 0.2f, 0.9f, 1};
         },
         16.0f / 9.0f},
        {"sky horizon",
         [&] {
             day->setColor("_Horizon", {1, 0.5f, 0.5f, 1});
         },
         16.0f / 9.0f},
        {"another screen shape", [] {}, 4.0f / 3.0f},
        {"particles played on", [&] { frames(3); }, 4.0f / 3.0f},
        {"particles stopped", [&] { sparks->stop(); }, 4.0f / 3.0f},
    };
    list.build(eng().world(), nullptr, 16.0f / 9.0f);
    std::uint64_t last = list.fingerprint();
    for (const auto& c : cases) {
        c.change();
        list.build(eng().world(), day, c.aspect);
        EXPECT_TRUE(list.rebuilt()) << c.what;
        EXPECT_NE(list.fingerprint(), last) << c.what;
        last = list.fingerprint();
        // The particles are still playing in most rows, but no frame has passed since the last
        // build, so playing alone must not cause a rebuild.
        list.build(eng().world(), day, c.aspect);
        EXPECT_FALSE(list.rebuilt()) << c.what << ", then nothing";
    }
}

// Setters that receive the value already held must not count as a change; otherwise a scene at
// rest would be gathered anew every frame.
TEST_F(SceneDrawListTest, ValuesSetAgainUnchangedLeaveAStillSceneAsItIs) {
    auto lamp = std::make_shared<Material>();
    lamp->setColor("_GlowColorMult", {0.5f, 0.5f, 0.5f, 1});
    SceneObject* car = box("Car", {0, 0, 10}, lamp);
    SceneObject* hidden = box("Hidden", {0, 0, 10});
    hidden->setActive(false);
    // Sets the state that the later builds are measured against.
    build();
    // As an animation standing still does every frame.
    lamp->setColor("_GlowColorMult", {0.5f, 0.5f, 0.5f, 1});
    // This and the calls below repeat the car's present pose through different setters, both local
    // and world, and through a move by zero.
    car->transform().setLocalPosition({0, 0, 10});
    car->transform().setPosition({0, 0, 10});
    car->transform().setLocalEuler({0, 0, 0});
    car->transform().setLocalScale({1, 1, 1});
    car->transform().translate({0, 0, 0});
    car->setActive(true);
    build();
    EXPECT_FALSE(list.rebuilt());
    // What is not drawn may move: nothing drawn changed.
    hidden->transform().setLocalPosition({3, 0, 10});
    build();
    EXPECT_FALSE(list.rebuilt());
}

}  // namespace
}  // namespace pr::test

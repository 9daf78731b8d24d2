// Tests for the render asset loaders: materials, textures, meshes (built in and from files) and clips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/EngineClasses.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"
#include "engine/shared/Mesh.h"
#include "engine/shared/MeshShapes.h"

namespace pr {
namespace {

namespace fs = std::filesystem;

// An asset folder of the test's own files under the system temp folder, removed with the test.
class RenderAssetTest : public ::testing::Test {
protected:
    // The folder must exist before files are written, and the store can load materials, textures,
    // meshes and clips only once their kinds are registered.
    RenderAssetTest() {
        fs::create_directories(root);
        registerEngineAssetKinds(store);
    }
    ~RenderAssetTest() override { fs::remove_all(root); }

    // Creates the folders in the file's name first, because an ofstream does not create them and
    // would fail silently.
    void write(const std::string& file, const std::string& bytes) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file, std::ios::binary) << bytes;
    }
    // Gives null when the loaded asset is not an A, so a test should check the result before using
    // it where the type is in doubt.
    template <class A>
    std::shared_ptr<A> load(const std::string& name) {
        return std::dynamic_pointer_cast<A>(store.load(A::kKind, name));
    }
    // Writes each case to its own file of KIND and expects a refusal naming the member.
    void expectRefusals(const std::string& kind, const std::vector<std::pair<std::string, std::string>>& cases) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const auto& [text, member] = cases[i];
            SCOPED_TRACE(text);
            // The index gives each case its own asset name, such as bad/material0, so no case can
            // be answered from an earlier one.
            std::string name = "bad/" + kind + std::to_string(i);
            write(name + ".json", text);
            try {
                store.load(kind, name);
                // Reached only if the load succeeded; the catch alone would let accepted content
                // pass.
                ADD_FAILURE() << "accepted";
            } catch (const ContentError& e) {
                // The member must match exactly, down to a path such as tracks[0].keys[1], so that
                // an author is led to the precise spot.
                EXPECT_EQ(e.member(), member) << e.what();
                EXPECT_EQ(e.file(), name + ".json");
            }
        }
    }

    // The process id and test name keep tests that run at the same time out of each other's
    // folders. Must stay declared above store, which is constructed from it.
    fs::path root = fs::temp_directory_path() / ("pr-render-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    AssetStore store{root};
};

using MaterialLoaderTest = RenderAssetTest;

TEST_F(MaterialLoaderTest, ReadsEveryMember) {
    // A second store over the test data folder, used in place of the fixture's own; it needs its
    // own registration of the asset kinds.
    AssetStore data(PR_TEST_DATA "/engine/data/render");
    registerEngineAssetKinds(data);
    auto m = std::dynamic_pointer_cast<Material>(data.load("material", "materials/Red"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(m->emission, (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(m->getColor("_GlowColorMult"), (Color{1, 0.5f, 0.25f, 1}));
    ASSERT_TRUE(m->texture);
    EXPECT_EQ(m->texture->width, 4);
    EXPECT_EQ(m->texture->height, 2);
    EXPECT_EQ(m->texture->name, "textures/Checker");
    // Every renderer naming the material shares it.
    EXPECT_EQ(data.load("material", "materials/Red"), m);
}

TEST_F(MaterialLoaderTest, RefusesBadColoursAndUnknownMembersNamingTheMember) {
    // Colours fail on their count, hex digits, sign or element type. A missing texture is reported
    // against the material's texture member, not as an error of the texture itself. The last case
    // has no member to name, because the whole document is an array.
    expectRefusals("material", {
                                   {R"({"color": [1, 0]})", "color"},
                                   {R"({"color": [1, 0, 0, 1, 1]})", "color"},
                                   {R"({"color": "#12345"})", "color"},
                                   {R"({"color": "#12345g"})", "color"},
                                   {R"({"color": "red"})", "color"},
                                   {R"({"color": [1, -0.5, 0]})", "color"},
                                   {R"({"color": [1, "0", 0]})", "color"},
                                   {R"({"emission": 3})", "emission"},
                                   {R"({"colors": [1, 1, 1]})", "colors"},
                                   {R"({"colors": {"_Glow": [1]}})", "colors._Glow"},
                                   {R"({"texture": 5})", "texture"},
                                   {R"({"texture": "textures/Missing"})", "texture"},
                                   {R"({"shader": "Unlit"})", "shader"},
                                   {R"([1, 2])", ""},
                               });
}

TEST_F(RenderAssetTest, TextureSizeComesFromThePngHeaderOrJson) {
    // A PNG starts with an 8 byte signature, a 4 byte chunk length and the name IHDR, then width
    // and height as big-endian 32 bit numbers: 0x0102 is 258 and 0x30 is 48. The length of 24 is
    // explicit because the data contains zero bytes. What follows is no image data, so the size
    // must come from the header alone.
    std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x02\0\0\0\x30", 24) + "rest";
    write("textures/Wide.png", png);
    auto t = load<Texture>("textures/Wide");
    EXPECT_EQ(t->width, 258);
    EXPECT_EQ(t->height, 48);
    EXPECT_EQ(t->file, "textures/Wide.png");
    write("textures/Made.json", R"({"width": 16, "height": 8})");
    EXPECT_EQ(load<Texture>("textures/Made")->height, 8);
}

TEST_F(RenderAssetTest, RefusesImagesThatAreNotPng) {
    // In order: a wrong signature, a file that ends after the signature, a first chunk that is not
    // IHDR, and a width of zero.
    const std::string cases[] = {
        "GIF89a not a png at all....",
        std::string("\x89PNG\r\n\x1a\n", 8),
        std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIDAT\0\0\x01\x02\0\0\0\x30", 24),
        std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x30", 24),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        write("bad/t" + std::to_string(i) + ".png", cases[i]);
        EXPECT_THROW(store.load("texture", "bad/t" + std::to_string(i)), ContentError) << i;
    }
    expectRefusals("texture", {{R"({"width": 0, "height": 8})", "width"},
                               {R"({"width": 4})", "height"},
                               {R"({"width": 4, "height": 2.5})", "height"},
                               {R"({"width": 4, "height": 2, "depth": 1})", "depth"}});
}

TEST_F(RenderAssetTest, BuiltinMeshesHaveTheirBoundsAndOutwardTriangles) {
    struct Case {
        const char* name;
        Vec3 size;
        bool closed;
    };
    // The flag marks solids with an inside; the quad is a flat sheet and needs another rule for
    // which way it faces.
    for (Case c : {Case{"builtin/cube", {1, 1, 1}, true}, Case{"builtin/sphere", {1, 1, 1}, true},
                   Case{"builtin/cylinder", {1, 2, 1}, true}, Case{"builtin/capsule", {1, 2, 1}, true},
                   Case{"builtin/disc", {1, 2, 1}, true}, Case{"builtin/quad", {1, 1, 0}, false}}) {
        SCOPED_TRACE(c.name);
        auto m = load<Mesh>(c.name);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->name, c.name);
        EXPECT_NEAR(m->boundsSize.x, c.size.x, 1e-6f);
        EXPECT_NEAR(m->boundsSize.y, c.size.y, 1e-6f);
        EXPECT_NEAR(m->boundsSize.z, c.size.z, 1e-6f);
        // Being centred on the origin is also what makes the outward test below valid.
        EXPECT_NEAR(m->boundsCenter.length(), 0.0f, 1e-6f);
        ASSERT_FALSE(m->indices.empty());
        ASSERT_EQ(m->indices.size() % 3, 0u);
        for (std::size_t i = 0; i < m->indices.size(); i += 3) {
            ASSERT_LT(m->indices[i + 2], m->vertices.size());
            Vec3 a = m->vertices[m->indices[i]], b = m->vertices[m->indices[i + 1]], d = m->vertices[m->indices[i + 2]];
            // The cross product of two edges is perpendicular to the triangle, its direction
            // follows the vertex order, and its length is twice the area, so a length near zero
            // means a collapsed triangle.
            Vec3 n = (b - a).cross(d - a);
            ASSERT_GT(n.length(), 1e-7f) << "degenerate triangle " << i / 3;
            // In a convex solid around the origin, the middle of a triangle points away from the
            // inside, so a positive dot product means it faces out. The quad lies in the plane z =
            // 0, where that vector says nothing, so it must face -z instead.
            Vec3 outward = c.closed ? (a + b + d) / 3.0f : Vec3{0, 0, -1};
            EXPECT_GT(n.dot(outward), 0.0f) << "triangle " << i / 3 << " faces inward";
        }
    }
    EXPECT_THROW(store.load("mesh", "builtin/teapot"), ContentError);
}

TEST(MeshShapesTest, ABoxFrameIsTwelveBarsAroundTheBoxInOneMesh) {
    // The first argument holds half extents and the second the bar thickness. Bars are centred on
    // the edges and stick out by half their thickness at each end, so x measures 2 * 1 + 0.1 =
    // 2.1, and y and z follow as 1.1 and 4.1.
    const auto m = MeshShapes::boxFrame({1, 0.5f, 2}, 0.1f);
    EXPECT_EQ(m->indices.size(), 12u * MeshShapes::cube()->indices.size());
    EXPECT_NEAR(m->boundsSize.x, 2.1f, 1e-5f);
    EXPECT_NEAR(m->boundsSize.y, 1.1f, 1e-5f);
    EXPECT_NEAR(m->boundsSize.z, 4.1f, 1e-5f);
    EXPECT_NEAR(m->boundsCenter.length(), 0.0f, 1e-6f);
    // Nothing inside the bars: the middle of the box stays open.
    for (const Vec3& v : m->vertices)
        EXPECT_TRUE(std::abs(std::abs(v.x) - 1.0f) <= 0.051f || std::abs(std::abs(v.y) - 0.5f) <= 0.051f ||
                    std::abs(std::abs(v.z) - 2.0f) <= 0.051f);
}

TEST_F(RenderAssetTest, FileMeshBoundsAreComputedAndBadMeshesRefused) {
    write("meshes/Step.json", R"({"vertices": [[-1, 0, 2], [3, 1, 2], [0, 5, -2]], "indices": [0, 1, 2]})");
    auto m = load<Mesh>("meshes/Step");
    // The vertices span x from -1 to 3, y from 0 to 5 and z from -2 to 2, which gives the centre
    // (1, 2.5, 0) and the size (4, 5, 4).
    EXPECT_EQ(m->boundsCenter, (Vec3{1, 2.5f, 0}));
    EXPECT_EQ(m->boundsSize, (Vec3{4, 5, 4}));
    // A wrong element is named by its index, a wrong list as a whole. Three vertices allow the
    // indices 0 to 2, so 3 is refused, as are a negative index and a count that does not fill
    // whole triangles.
    expectRefusals("mesh", {{R"({"vertices": [], "indices": [0, 1, 2]})", "vertices"},
                            {R"({"vertices": [[0, 0, 0], [1, 0], [0, 1, 0]], "indices": [0, 1, 2]})", "vertices[1]"},
                            {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "indices": [0, 1]})", "indices"},
                            {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "indices": [0, 1, 3]})", "indices[2]"},
                            {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "indices": [0, -1, 2]})", "indices[1]"},
                            {R"({"vertices": [[0, 0, 0]]})", "indices"},
                            {R"({"vertices": [[0, 0, 0]], "indices": [0, 0, 0], "normals": []})", "normals"}});
}

TEST_F(RenderAssetTest, ClipFilesAreReadAndCheckedWhole) {
    // The second track leaves out its path and has a single key that is not at time 0, for the
    // checks on defaults and early sampling below.
    write("clips/Nod.json", R"({"length": 1.5, "tracks": [
        {"path": "Arm/Head", "property": "rotation",
         "keys": [[0, [0, 0, 0]], [0.5, [10, 0, 0]], [0.5, [20, 0, 0]], [1.5, [0, 0, 0]]]},
        {"property": "scale", "keys": [[1, [2, 2, 2]]]}]})");
    auto c = load<AnimationClip>("clips/Nod");
    ASSERT_EQ(c->tracks.size(), 2u);
    EXPECT_EQ(c->length, 1.5);
    const AnimationTrack& nod = c->tracks[0];
    EXPECT_EQ(nod.property, AnimationTrack::Property::Rotation);
    // Halfway from the key at 0 to the first key at 0.5, so half of 10. The second key at 0.5 must
    // not take part yet.
    EXPECT_EQ(nod.sample(0.25), (Vec3{5, 0, 0}));
    // Two keys at one time make a step: the later one wins from then on.
    EXPECT_EQ(nod.sample(0.5), (Vec3{20, 0, 0}));
    // Halfway from the second key at 0.5 to the key at 1.5, so half of 20.
    EXPECT_EQ(nod.sample(1.0), (Vec3{10, 0, 0}));
    EXPECT_EQ(c->tracks[1].path, "");
    // Time 0 lies before the only key at 1, and the track holds that key's value instead of
    // extrapolating.
    EXPECT_EQ(c->tracks[1].sample(0.0), (Vec3{2, 2, 2}));

    // A one-second clip around the given tracks, and a key list that is fine.
    auto clip = [](const std::string& tracks) { return R"({"length": 1, "tracks": [)" + tracks + "]}"; };
    // Shared by the cases that test something other than keys, so that the member named is the
    // only thing wrong with them.
    const std::string key = R"("keys": [[0, [0, 0, 0]]])";
    // Key times may repeat but not go back, as 0.5 then 0.2 does, nor pass the clip's length, as 2
    // does in a one-second clip. In the last case each track is fine alone; the second is refused
    // because it drives the same property of the same path as the first.
    expectRefusals(
        "clip",
        {
            {R"({"tracks": []})", "length"},
            {R"({"length": 0, "tracks": []})", "length"},
            {R"({"length": 1, "tracks": {}})", "tracks"},
            {R"({"length": 1, "tracks": [], "loop": true})", "loop"},
            {clip(R"({"property": "colour", )" + key + "}"), "tracks[0].property"},
            {clip("{" + key + "}"), "tracks[0].property"},
            {clip(R"({"path": "/Arm", "property": "scale", )" + key + "}"), "tracks[0].path"},
            {clip(R"({"property": "scale", "keys": []})"), "tracks[0].keys"},
            {clip(R"({"property": "scale", "keys": [[0, [1, 1, 1]], [2, [1, 1, 1]]]})"), "tracks[0].keys[1]"},
            {clip(R"({"property": "scale", "keys": [[0.5, [1, 1, 1]], [0.2, [1, 1, 1]]]})"), "tracks[0].keys[1]"},
            {clip(R"({"property": "scale", "keys": [[0, [1, 1]]]})"), "tracks[0].keys[0]"},
            {clip(R"({"property": "scale", "ease": 1, )" + key + "}"), "tracks[0].ease"},
            {clip(R"({"property": "scale", )" + key + R"(}, {"property": "scale", )" + key + "}"), "tracks[1]"},
        });
}

}  // namespace
}  // namespace pr

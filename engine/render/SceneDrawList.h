// What the 3D view shows this frame, gathered from the world in one walk: the camera, the light, the sky, meshes
// batched by mesh and texture, blob shadows and particles. Built on the CPU; any renderer can draw it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/ChangeWatch.h"

namespace pr {

class World;
class Material;
class Mesh;
class Texture;
class SceneObject;

struct MeshInstance {
    Mat4 model;
    // How the instance turns normals: the inverse transpose of the model's 3x3 part, columns padded to four.
    float normal[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    Color color;
    // Emission plus the material's animated glow; added to the lit colour.
    Color emission{0, 0, 0, 1};
};

struct MeshBatch {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Texture> texture;
    // See-through instances are drawn after every solid one, blended.
    bool transparent = false;
    std::vector<MeshInstance> instances;
};

struct BlobInstance {
    // Centre on the ground and the two half axes of the patch, in world units.
    Vec3 center, halfX, halfZ;
    float opacity = 0.5f;
};

struct ParticleInstance {
    Vec3 position;
    float size = 0.3f;
    Color color;
};

struct SceneView {
    bool hasCamera = false;
    Mat4 view, projection;
    Vec3 eye;
    // The camera's axes and the tangents of half its field of view, for sky rays and billboards.
    Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    float tanHalfX = 1, tanHalfY = 1;
    Color background{0.2f, 0.25f, 0.3f, 1.0f};
    // Towards the light, unit length.
    Vec3 toLight{0.3f, 0.8f, 0.5f};
    Color lightColor{1, 1, 1, 1};
    Color ambientSky{0.45f, 0.5f, 0.6f, 1};
    Color ambientGround{0.25f, 0.22f, 0.2f, 1};
    bool fog = false;
    Color fogColor{0.8f, 0.85f, 0.9f, 1};
    float fogStart = 60, fogEnd = 250;
    // Sky colours from the skybox material: zenith (its colour), horizon ("_Horizon"), sun glow ("_Tint").
    bool sky = false;
    Color skyZenith, skyHorizon, skyTint{0, 0, 0, 0};
};

class SceneDrawList {
public:
    // Most particles one effect shows at once.
    static constexpr int kMaxParticlesPerEffect = 256;

    // Gathers everything active in WORLD as seen on a screen of ASPECT (width / height). When nothing it read last
    // time has changed since, the last lists stand as they are and nothing is gathered.
    void build(World& world, const std::shared_ptr<Material>& skybox, float aspect);
    // Whether the last build gathered the lists anew (false: nothing had changed).
    bool rebuilt() const { return rebuilt_; }
    // How many values the next build checks before it may keep the lists (for benchmarks).
    std::size_t watchedCount() const { return reads_.size(); }

    const SceneView& view() const { return view_; }
    // Batches with at least one instance, in first-seen order.
    const std::vector<MeshBatch>& batches() const { return batches_; }
    const std::vector<BlobInstance>& blobs() const { return blobs_; }
    const std::vector<ParticleInstance>& particles() const { return particles_; }
    std::size_t instanceCount() const;
    // Triangles of every instance drawn this frame.
    std::size_t triangleCount() const;
    // A fingerprint of everything gathered: two frames with the same one draw the same picture.
    std::uint64_t fingerprint() const;
    // Instances left out this frame because they lie outside the camera's view.
    std::size_t culledCount() const { return culled_; }

private:
    // GLOW: light added by the draw poses above O.
    void walk(SceneObject& o, const Mat4& parent, float aspect, const Color& glow);
    void addCamera(const class Camera& cam, const class Transform& t, float aspect, const class DrawPose* pose);
    void addMesh(const class MeshRenderer& r, const Mat4& model, const Color& glow);
    void addParticles(const class ParticleObject& p, const Mat4& model);
    void cullToView();
    std::uint64_t hashLists() const;
    void sortByDistance();
    // True when everything the last build read is as it was; checked in the order read, so a pointer is followed
    // only once the holder it came from is known unchanged.
    bool unchanged(const World& world, const Material* skybox, float aspect) const;

    SceneView view_;
    std::size_t culled_ = 0;
    const Material* skyOverride_ = nullptr;
    bool lightFound_ = false, fogFound_ = false;
    std::vector<MeshBatch> batches_;
    std::map<std::tuple<const Mesh*, const Texture*, bool>, std::size_t> batchIndex_;
    std::vector<BlobInstance> blobs_;
    std::vector<ParticleInstance> particles_;

    // What the last build read and from which world, shape, sky and screen.
    ChangeWatch reads_;
    // Each walked object's transform version, checked only when the world's pose version says some pose changed.
    struct PoseSeen {
        const std::uint64_t* version;
        std::uint64_t seen;
    };
    std::vector<PoseSeen> poses_;
    mutable std::uint64_t poseVersion_ = 0;
    // An object made for another world tells that one of its moves: its pose is always checked.
    bool foreignPose_ = false;
    // The meshes and materials already watched this build.
    std::unordered_set<const void*> seenAssets_;
    const World* world_ = nullptr;
    std::uint64_t shape_ = 0;
    const Material* sky_ = nullptr;
    float aspect_ = 0;
    bool rebuilt_ = false;
    mutable bool fingerprinted_ = false;
    mutable std::uint64_t fingerprint_ = 0;
};

}  // namespace pr

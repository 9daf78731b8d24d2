// One depth-first walk: world matrices are built top-down, so each object costs one matrix product.
#include "engine/render/SceneDrawList.h"

#include "engine/render/LookHash.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPose.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleObject.h"
#include "engine/render/SceneKind.h"
#include "engine/render/Skybox.h"
#include "engine/render/Texture.h"
#include "engine/shared/Mesh.h"

namespace pr {

namespace {
// Flattens the world's object tree into lists for drawing: mesh instances grouped in batches,
// shadow blobs, particles and one view. build() first asks unchanged() whether anything the last
// walk used is different; if not, the old lists stand. Otherwise walk() gathers the parts and
// notes what it read in reads_ and poses_, and with a camera the instances are then culled and
// sorted. A value that shapes the lists must also be noted there, or a change to it goes unseen.
Vec3 column(const Mat4& m, int c) {
    return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
}

// A repeatable pseudo-random value in 0..1 for particle I of an effect.
float hash01(std::uint32_t i, std::uint32_t salt) {
    std::uint32_t h = i * 747796405u + salt * 2891336453u + 12345u;
    h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
    h = (h >> 22u) ^ h;
    // The low 24 bits fit a float exactly, so the largest result is 0xffffff / 0x1000000, just
    // under 1.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

// Alpha becomes 1, so a material's transparency does not carry over into the sky colours.
Color rgb(const Color& c) {
    return {c.r, c.g, c.b, 1.0f};
}

// The cofactor matrix is the inverse transpose up to a scale; the sign of the determinant keeps normals outward.
void normalMatrix(const Mat4& m, float* out) {
    auto a = [&](int r, int c) { return m.at(r, c); };
    // Nothing is divided by the determinant, so an axis scaled to 0 still gives finite numbers. A
    // scale of (2, 1, 1) gives 1, 2, 2 on the diagonal, the same direction as the inverse's 0.5,
    // 1, 1; the columns are therefore not of unit length.
    float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2),
          c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    float c10 = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), c11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
          c12 = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
    float c20 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), c21 = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2),
          c22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    // A mirroring scale of (-1, 1, 1) has cofactors 1, -1, -1 and determinant -1; the flip makes
    // them -1, 1, 1, as the inverse would.
    float s = det < 0 ? -1.0f : 1.0f;
    // Column j of the result holds row j of the cofactors.
    const float cols[3][3] = {{c00, c10, c20}, {c01, c11, c21}, {c02, c12, c22}};
    // Each column takes four floats, the last a zero, so the output needs room for twelve.
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) out[j * 4 + i] = cols[j][i] * s;
        out[j * 4 + 3] = 0;
    }
}

std::uint64_t textureRevision(const void* t) {
    return static_cast<const Texture*>(t)->revision();
}

float columnLength(const Mat4& m, int c) {
    return Vec3{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}.length();
}
}  // namespace

bool SceneDrawList::unchanged(const World& world, const Material* skybox, float aspect) const {
    // These comparisons come before any recorded pointer is followed: reads_ and poses_ point into
    // objects that must still exist.
    if (&world != world_ || world.shapeVersion() != shape_ || skybox != sky_ || !(aspect == aspect_)) return false;
    if (!reads_.unchanged()) return false;
    // The world's own counter is the short way, but it cannot vouch for an object that belongs to
    // another world; then each pose is compared.
    if (!foreignPose_ && world.poseVersion() == poseVersion_) return true;
    // Compares every object the last walk visited. When none differs, the new world count is
    // stored, so the next call can take the short way again.
    for (const PoseSeen& p : poses_)
        if (*p.version != p.seen) return false;
    // Only objects that are not drawn moved.
    poseVersion_ = world.poseVersion();
    return true;
}

void SceneDrawList::build(World& world, const std::shared_ptr<Material>& skybox, float aspect) {
    rebuilt_ = !unchanged(world, skybox.get(), aspect);
    if (!rebuilt_) return;
    world_ = &world;
    shape_ = world.shapeVersion();
    sky_ = skybox.get();
    aspect_ = aspect;
    reads_.clear();
    seenAssets_.clear();
    poses_.clear();
    poseVersion_ = world.poseVersion();
    foreignPose_ = false;
    fingerprinted_ = false;
    view_ = SceneView{};
    lightFound_ = fogFound_ = false;
    // Only the instances go: the batches keep their positions, so batchIndex_ from the last build
    // still fits them. They also hold their meshes and textures, so an address used as a key
    // cannot pass to a new object meanwhile.
    for (auto& b : batches_) b.instances.clear();
    blobs_.clear();
    particles_.clear();
    skyOverride_ = nullptr;
    for (std::size_t i = 0; i < world.rootCount(); ++i) walk(*world.root(i), Mat4{}, aspect, Color{0, 0, 0, 1});
    // An active Skybox in the scene wins over the scene's own.
    if (const Material* sky = skyOverride_ ? skyOverride_ : skybox.get()) {
        // The sky is noted only now, because the walk decides which material is used.
        reads_.value(sky->color);
        reads_.value(sky->colorsVersion());
        view_.sky = true;
        view_.skyZenith = rgb(sky->color);
        view_.skyHorizon = sky->hasColor("_Horizon") ? rgb(sky->getColor("_Horizon")) : view_.skyZenith;
        view_.skyTint = sky->hasColor("_Tint") ? sky->getColor("_Tint") : Color{0, 0, 0, 0};
        // Set after the walk, so it replaces the background the camera gave.
        view_.background = view_.skyHorizon;
    }
    culled_ = 0;
    if (view_.hasCamera) {
        cullToView();
        sortByDistance();
    }
    // Unused batches go, so a scene change does not keep the last scene's meshes alive.
    std::erase_if(batches_, [](const MeshBatch& b) { return b.instances.empty(); });
    // Sorting and erasing have moved the batches, so the positions stored during the walk no
    // longer hold.
    batchIndex_.clear();
    for (std::size_t i = 0; i < batches_.size(); ++i)
        batchIndex_[{batches_[i].mesh.get(), batches_[i].texture.get(), batches_[i].transparent}] = i;
}

std::size_t SceneDrawList::instanceCount() const {
    std::size_t n = 0;
    for (const auto& b : batches_) n += b.instances.size();
    return n;
}

// Hashed on the first request after a rebuild and kept until build() clears the flag, so frames
// that reuse the lists pay nothing.
std::uint64_t SceneDrawList::fingerprint() const {
    if (!fingerprinted_) {
        fingerprint_ = hashLists();
        fingerprinted_ = true;
    }
    return fingerprint_;
}

std::uint64_t SceneDrawList::hashLists() const {
    // Raw memory is hashed, so the structs must not hold padding with stray bytes, and a new
    // member of the view counts only once it is added here.
    LookHash f;
    const SceneView& v = view_;
    const bool flags[3] = {v.hasCamera, v.fog, v.sky};
    f.add(flags, sizeof flags);
    f.add(v.view.m, sizeof v.view.m);
    f.add(v.projection.m, sizeof v.projection.m);
    for (const Color* c : {&v.background, &v.lightColor, &v.ambientSky, &v.ambientGround, &v.fogColor, &v.skyZenith,
                           &v.skyHorizon, &v.skyTint})
        f.add(c, sizeof(Color));
    f.add(&v.toLight, sizeof(Vec3));
    const float fog[2] = {v.fogStart, v.fogEnd};
    f.add(fog, sizeof fog);
    for (const auto& b : batches_) {
        // Addresses identify the mesh and texture, so the result means something only within one
        // run. The revision shows a texture that changed while its address stayed.
        const std::uint64_t keys[3] = {reinterpret_cast<std::uintptr_t>(b.mesh.get()),
                                       reinterpret_cast<std::uintptr_t>(b.texture.get()),
                                       b.texture ? b.texture->revision() : 0};
        f.add(keys, sizeof keys);
        f.add(b.instances.data(), b.instances.size() * sizeof(MeshInstance));
    }
    f.add(blobs_.data(), blobs_.size() * sizeof(BlobInstance));
    f.add(particles_.data(), particles_.size() * sizeof(ParticleInstance));
    return f.value;
}

std::size_t SceneDrawList::triangleCount() const {
    std::size_t n = 0;
    // Three indices make a triangle: two instances left of a 36-index mesh count 2 * 12 = 24.
    for (const auto& b : batches_) n += b.instances.size() * (b.mesh->indices.size() / 3);
    return n;
}

void SceneDrawList::walk(SceneObject& o, const Mat4& parent, float aspect, const Color& inheritedGlow) {
    // An inactive object hides everything below it, and none of that subtree is noted, so its
    // poses are not compared later.
    if (!o.activeSelf()) return;
    const Transform& t = o.transform();
    poses_.push_back({&t.version(), t.version()});
    if (&o.world() != world_) foreignPose_ = true;
    // The parent stands on the left, so a point goes through the object's own transform first and
    // then the parent's.
    Mat4 model = parent * Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
    // A draw pose moves this object and all below it as drawn, before any of its own parts is gathered.
    const DrawPose* pose = nullptr;
    Color glow = inheritedGlow;
    // The first enabled pose wins. Disabled ones before it have their flag noted as well, since
    // switching one on would change the choice; later ones cannot matter.
    for (std::size_t i = 0; i < o.componentCount() && !pose; ++i)
        if (Component* c = o.component(i); sceneKindOf(*c) == SceneKind::DrawPose) {
            reads_.value(*c->enabledFlag());
            if (c->enabled()) pose = static_cast<const DrawPose*>(c);
        }
    if (pose) {
        reads_.span(pose->offset, pose->glow);
        model = pose->apply(model);
        // Glow adds up down the tree: red 0.2 on a parent and 0.3 on its child light the child's
        // meshes by 0.5.
        glow = {glow.r + pose->glow.r, glow.g + pose->glow.g, glow.b + pose->glow.b, 1};
    }
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        const SceneKind kind = sceneKindOf(*c);
        if (kind == SceneKind::Other || kind == SceneKind::DrawPose) continue;
        // Noted before the disabled are skipped, or switching a component on would not cause a
        // rebuild.
        reads_.value(*c->enabledFlag());
        if (!c->enabled()) continue;
        switch (kind) {
            case SceneKind::MeshRenderer:
                addMesh(*static_cast<const MeshRenderer*>(c), model, glow);
                break;
            case SceneKind::ParticleObject:
                addParticles(*static_cast<const ParticleObject*>(c), model);
                break;
            case SceneKind::BlobShadow: {
                const auto* b = static_cast<const BlobShadow*>(c);
                reads_.span(b->size, b->opacity);
                Vec3 pos = column(model, 3);
                // Half the size along each axis, with the object's scale included: size 2 at scale
                // 3 gives an axis 3 long. The height is dropped so the blob lies flat however the
                // object is tilted.
                Vec3 ax = column(model, 0) * (0.5f * b->size.x), az = column(model, 2) * (0.5f * b->size.z);
                ax.y = az.y = 0;
                blobs_.push_back({{pos.x, b->groundHeight, pos.z}, ax, az, b->opacity});
                break;
            }
            case SceneKind::Camera:
                // The first enabled camera in walk order is used; a later one adds nothing to the
                // view.
                if (!view_.hasCamera) addCamera(*static_cast<const Camera*>(c), t, aspect, pose);
                break;
            case SceneKind::Light:
                if (!lightFound_) {
                    const auto* l = static_cast<const Light*>(c);
                    // The two ends stand for the members declared between them too, here intensity
                    // and ambientSky. Moving a member out of that range in its class would leave
                    // it unwatched.
                    reads_.span(l->color, l->ambientGround);
                    lightFound_ = true;
                    // Points back against the forward axis: a sun facing (0, -1, 0) gives (0, 1,
                    // 0). Intensity scales the sun's colour below but not the ambient colours.
                    view_.toLight = -(t.rotation() * Vec3{0, 0, 1}).normalized();
                    float k = l->intensity;
                    view_.lightColor = {l->color.r * k, l->color.g * k, l->color.b * k, 1};
                    view_.ambientSky = l->ambientSky;
                    view_.ambientGround = l->ambientGround;
                }
                break;
            case SceneKind::Skybox:
                // A Skybox without a material leaves the override null, so a later one can still
                // supply it, and failing that the scene's own is used.
                if (!skyOverride_) {
                    const auto* sb = static_cast<const Skybox*>(c);
                    reads_.value(sb->material);
                    skyOverride_ = sb->material.get();
                }
                break;
            case SceneKind::Fog:
                if (!fogFound_) {
                    const auto* f = static_cast<const Fog*>(c);
                    reads_.span(f->color, f->end);
                    // The first enabled Fog decides even when its range is empty and turns fog
                    // off.
                    fogFound_ = true;
                    view_.fog = f->end > f->start;
                    view_.fogColor = f->color;
                    view_.fogStart = f->start;
                    view_.fogEnd = f->end;
                }
                break;
            default:
                break;
        }
    }
    // Children follow the object's own components, so a light or camera on a parent is found
    // before one below it.
    for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), model, aspect, glow);
}

void SceneDrawList::addCamera(const Camera& cam, const Transform& t, float aspect, const DrawPose* pose) {
    reads_.span(cam.fieldOfView, cam.background);
    view_.hasCamera = true;
    const CameraPose framed = cam.poseFor(t, aspect);
    // Only a pose on the camera's own object is applied here; one on an ancestor does not reach
    // the camera.
    view_.eye = pose ? framed.eye + pose->offset : framed.eye;
    const Quat q = pose ? pose->turn * framed.rotation : framed.rotation;
    view_.view = Mat4::view(view_.eye, q);
    const float fovY = framed.fieldOfViewY;
    view_.projection = Mat4::perspective(fovY, aspect, cam.nearClip, cam.farClip);
    view_.tanHalfY = std::tan(fovY * Quat::kDegToRad * 0.5f);
    view_.right = q * Vec3{1, 0, 0};
    view_.up = q * Vec3{0, 1, 0};
    view_.forward = q * Vec3{0, 0, 1};
    // With a 90 degree vertical field tanHalfY is 1, so an aspect of 1.5 gives 1.5 sideways.
    view_.tanHalfX = view_.tanHalfY * aspect;
    view_.background = cam.background;
}

void SceneDrawList::addMesh(const MeshRenderer& r, const Mat4& model, const Color& glow) {
    // Both pointers are noted before the empty check, so a mesh assigned later is noticed.
    reads_.span(r.mesh, r.material);
    // Renderers share meshes and materials: each is watched once, after the first renderer that holds it.
    if (r.mesh && seenAssets_.insert(r.mesh.get()).second) reads_.span(r.mesh->indices, r.mesh->boundsSize);
    if (!r.mesh || r.mesh->indices.empty()) return;
    const Material* m = r.material.get();
    if (m && seenAssets_.insert(m).second) {
        reads_.span(m->color, m->emission);
        reads_.value(m->colorsVersion());
        if (m->texture) reads_.probe(m->texture.get(), textureRevision);
    }
    const Texture* tex = m ? m->texture.get() : nullptr;
    // Only the material's alpha decides, not the texture's: 0.99 is see-through, 1 is solid.
    const bool transparent = m && m->color.a < 0.999f;
    // Colour is not in the key because each instance carries its own, so materials differing only
    // in colour share a batch.
    auto key = std::make_tuple(static_cast<const Mesh*>(r.mesh.get()), tex, transparent);
    auto it = batchIndex_.find(key);
    if (it == batchIndex_.end()) {
        // The position is taken before the batch is appended, so it is that batch's index.
        it = batchIndex_.emplace(key, batches_.size()).first;
        batches_.push_back({r.mesh, m ? m->texture : nullptr, transparent, {}});
    }
    MeshInstance inst;
    inst.model = model;
    normalMatrix(model, inst.normal);
    if (m) {
        inst.color = m->color;
        inst.emission = m->emission;
        // Most materials name no colours: their map is never searched.
        static const std::string kGlow = "_GlowColorMult";
        const auto& colors = m->colors();
        if (auto named = colors.empty() ? colors.end() : colors.find(kGlow); named != colors.end()) {
            const Color& g = named->second;
            inst.emission = {inst.emission.r + g.r, inst.emission.g + g.g, inst.emission.b + g.b, 1};
        }
    }
    // Inherited glow also reaches a renderer without a material; the emission's alpha is kept.
    inst.emission = {inst.emission.r + glow.r, inst.emission.g + glow.g, inst.emission.b + glow.b, inst.emission.a};
    batches_[it->second].instances.push_back(inst);
}

void SceneDrawList::cullToView() {
    // The six planes of the view volume, from the rows of the view-projection matrix.
    Mat4 vp = view_.projection * view_.view;
    float planes[6][4];
    for (int p = 0; p < 6; ++p) {
        int row = p / 2;
        float sign = p % 2 ? -1.0f : 1.0f;
        // A visible point has each clip coordinate between -w and w, so w + x and w - x are both
        // at least 0. Even p takes the sum and odd p the difference, for x, y and z in turn.
        for (int c = 0; c < 4; ++c) planes[p][c] = vp.at(3, c) + sign * vp.at(row, c);
        float len = std::sqrt(planes[p][0] * planes[p][0] + planes[p][1] * planes[p][1] + planes[p][2] * planes[p][2]);
        // With a unit normal the plane gives a true distance, which can be compared with a radius.
        for (float& v : planes[p]) v /= len > 0 ? len : 1.0f;
    }
    for (auto& b : batches_) {
        const Mesh& mesh = *b.mesh;
        const float halfDiagonal = mesh.boundsSize.length() * 0.5f;
        std::erase_if(b.instances, [&](const MeshInstance& inst) {
            // Each mesh is tested as a sphere around its box, stretched by the largest axis scale.
            // A 2 x 2 x 1 box has diagonal 3 and radius 1.5; a largest scale of 2 makes it 3. The
            // sphere may keep something just out of view.
            Vec3 c = inst.model.transformPoint(mesh.boundsCenter);
            float scale =
                std::max({columnLength(inst.model, 0), columnLength(inst.model, 1), columnLength(inst.model, 2)});
            float r = halfDiagonal * scale;
            for (const auto& pl : planes)
                if (pl[0] * c.x + pl[1] * c.y + pl[2] * c.z + pl[3] < -r) {
                    ++culled_;
                    return true;
                }
            return false;
        });
    }
}

void SceneDrawList::sortByDistance() {
    const Vec3 eye = view_.eye;
    auto distance = [&](const MeshInstance& i) {
        Vec3 d = Vec3{i.model.m[12], i.model.m[13], i.model.m[14]} - eye;
        // The squared distance sorts the same and needs no root.
        return d.dot(d);
    };
    // Near solid things first, so farther pixels fail the depth test early; see-through ones far to near.
    // A still scene comes in already in order: one pass tells so, and the sort is skipped.
    for (auto& b : batches_) {
        auto order = [&](const MeshInstance& x, const MeshInstance& y) {
            return b.transparent ? distance(x) > distance(y) : distance(x) < distance(y);
        };
        if (!std::is_sorted(b.instances.begin(), b.instances.end(), order))
            std::sort(b.instances.begin(), b.instances.end(), order);
    }
    std::stable_sort(batches_.begin(), batches_.end(), [&](const MeshBatch& x, const MeshBatch& y) {
        // Batches that culling emptied go last, and front() is never called on them. The others
        // are ordered by their first instance: the nearest when solid, the farthest when
        // see-through.
        if (x.instances.empty() || y.instances.empty()) return !x.instances.empty() && y.instances.empty();
        return distance(x.instances.front()) < distance(y.instances.front());
    });
}

void SceneDrawList::addParticles(const ParticleObject& p, const Mat4& model) {
    // Probes read the running state through its getters. All of this is noted before the early
    // return, so an effect that starts playing is noticed.
    reads_.probe(&p, [](const void* e) {
        return static_cast<std::uint64_t>(static_cast<const ParticleObject*>(e)->isPlaying());
    });
    reads_.probe(&p,
                 [](const void* e) { return ChangeWatch::bitsOf(static_cast<const ParticleObject*>(e)->elapsed()); });
    reads_.span(p.lifetime, p.gravity);
    // The name seeds the particles: its characters are watched once the string itself is known unchanged.
    reads_.text(p.object().name);
    if (!p.isPlaying() || p.rate <= 0 || p.particleLifetime <= 0) return;
    const double now = p.elapsed();
    const double life = p.particleLifetime;
    // Particles are emitted while the effect plays; those older than their lifetime are gone.
    long first = std::max(0L, static_cast<long>(std::floor((now - life) * p.rate)) + 1);
    // At 2 seconds, rate 10 and life 0.5, first is floor(15) + 1 = 16 and last is 20: five
    // particles, aged 0.4 down to 0.
    long last = static_cast<long>(std::floor(now * p.rate));
    // Over the limit the oldest are dropped.
    first = std::max(first, last - kMaxParticlesPerEffect + 1);
    Vec3 origin = column(model, 3);
    // Seeded by the object's name, so screenshots of the same moment are the same.
    auto salt = static_cast<std::uint32_t>(std::hash<std::string>{}(p.object().name));
    for (long i = first; i <= last; ++i) {
        float age = static_cast<float>(now - static_cast<double>(i) / p.rate);
        // Rounding can put the newest particle slightly ahead of the clock.
        if (age < 0) continue;
        // Everything about a particle follows from its number and age, so nothing is stored
        // between frames.
        auto id = static_cast<std::uint32_t>(i);
        // Launched upwards and outwards in a cone.
        float a = hash01(id, salt) * 6.2831853f, up = 0.4f + 0.6f * hash01(id, salt + 1);
        // Completes a unit direction: up 0.6 leaves 0.8 sideways.
        float side = std::sqrt(std::max(0.0f, 1.0f - up * up));
        float speed = p.speed * (0.6f + 0.4f * hash01(id, salt + 2));
        Vec3 v{std::cos(a) * side * speed, up * speed, std::sin(a) * side * speed};
        Vec3 pos = origin + v * age + Vec3{0, 0.5f * p.gravity * age * age, 0};
        // Falls from 1 to 0 over the life, fading alpha to nothing and size to half; midway, alpha
        // is at half and size at 0.75.
        float k = 1.0f - age / static_cast<float>(life);
        Color c = p.color;
        c.a *= k;
        particles_.push_back({pos, p.size * (0.5f + 0.5f * k), c});
    }
}

}  // namespace pr

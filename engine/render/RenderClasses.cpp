// The render module's component classes and asset kinds, by the names scene files and scripts use.
#include <memory>

#include "engine/ClassRegistry.h"
#include "engine/EngineClasses.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPose.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleObject.h"
#include "engine/render/Skybox.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"
#include "engine/shared/Mesh.h"

namespace pr {

// Fills two registries at start-up: component classes with the members that can be reached by
// name, and asset kinds with their loaders. Each class is one chain in which a field gives direct
// access to a data member, a property goes through functions, and an op names a method to call.
// The strings are the contract with content, so they must stay as they are even when a C++ member
// is renamed.
void registerRenderClasses(ClassRegistry& r) {
    r.add<MeshRenderer>("MeshRenderer").field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material);
    r.add<Animator>("Animator")
        .field("clip", &Animator::clip)
        .field("speed", &Animator::speed)
        .property("time", &Animator::time, &Animator::setTime)
        .property<double>("normalizedTime", &Animator::normalizedTime, nullptr);
    // The name time stands for elapsed(), and like isPlaying it has no setter. Play restarts the
    // clock from 0 only when the effect is stopped; Stop leaves the last time readable.
    r.add<ParticleObject>("ParticleObject")
        .field("lifetime", &ParticleObject::lifetime)
        .field("loop", &ParticleObject::loop)
        .field("playOnAwake", &ParticleObject::playOnAwake)
        .field("color", &ParticleObject::color)
        .field("rate", &ParticleObject::rate)
        .field("size", &ParticleObject::size)
        .field("speed", &ParticleObject::speed)
        .field("particleLifetime", &ParticleObject::particleLifetime)
        .field("gravity", &ParticleObject::gravity)
        .property<bool>("isPlaying", &ParticleObject::isPlaying, nullptr)
        .property<double>("time", &ParticleObject::elapsed, nullptr)
        .op("Play", &ParticleObject::play)
        .op("Stop", &ParticleObject::stop);
    r.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("fitAspect", &Camera::fitAspect)
        .field("tallBandMin", &Camera::tallBandMin)
        .field("tallBandMax", &Camera::tallBandMax)
        .field("tallBandFill", &Camera::tallBandFill)
        .field("tallFieldOfView", &Camera::tallFieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("background", &Camera::background);
    r.add<DrawPose>("DrawPose").field("offset", &DrawPose::offset).field("glow", &DrawPose::glow);
    r.add<Light>("Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambientSky", &Light::ambientSky)
        .field("ambientGround", &Light::ambientGround);
    r.add<Skybox>("Skybox").field("material", &Skybox::material);
    // The scene walk turns fog on only when end is greater than start, so equal values draw none.
    r.add<Fog>("Fog").field("color", &Fog::color).field("start", &Fog::start).field("end", &Fog::end);
    r.add<BlobShadow>("BlobShadow")
        .field("size", &BlobShadow::size)
        .field("groundHeight", &BlobShadow::groundHeight)
        .field("opacity", &BlobShadow::opacity);
}

// Kinds are registered under each class's kKind, the same constant Material::load passes when it
// asks for its texture.
void registerRenderAssetKinds(AssetStore& a) {
    // The store owns its loaders, so the material loader may keep a reference to it.
    a.registerKind(Material::kKind, {".json"},
                   [&a](const AssetSource& s) -> std::shared_ptr<Asset> { return Material::load(s, a); });
    // Every kind here accepts .json, so the extension alone does not tell what a file holds; the
    // kind asked for does.
    a.registerKind(Texture::kKind, {".png", ".json"},
                   [](const AssetSource& s) -> std::shared_ptr<Asset> { return Texture::load(s); });
    // Meshes have a second function that makes one from a name alone, with no source to read.
    a.registerKind(
        Mesh::kKind, {".json"}, [](const AssetSource& s) -> std::shared_ptr<Asset> { return Mesh::load(s); },
        [](const std::string& name) -> std::shared_ptr<Asset> { return Mesh::builtin(name); });
    a.registerKind(AnimationClip::kKind, {".json"},
                   [](const AssetSource& s) -> std::shared_ptr<Asset> { return AnimationClip::load(s); });
}

}  // namespace pr

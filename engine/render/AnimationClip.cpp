// Clip files are checked whole at load, so the animator never meets a track it cannot play.
#include "engine/render/AnimationClip.h"

#include <utility>

#include "engine/scene/AssetStore.h"
#include "engine/shared/AssetJson.h"

namespace pr {

namespace {
// Checks only how the slashes sit, not whether such a child exists. The empty path passes, as does
// "Arm/Head"; "/Arm", "Arm/" and "Arm//Head" are refused.
bool validPath(const std::string& p) {
    if (p.empty()) return true;
    if (p.front() == '/' || p.back() == '/' || p.find("//") != std::string::npos) return false;
    return true;
}

// Builds one track from its JSON object, with AT as the prefix that places each error, as in
// "tracks[0].keys[2]". The code relies on fail() not returning: the lines after a failed check use
// the value it guarded, such as the property iterator.
AnimationTrack readTrack(const AssetJson& in, const nlohmann::json& j, const std::string& at, double length) {
    if (!j.is_object()) in.fail(at, "a track must be a JSON object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "path" && it.key() != "property" && it.key() != "keys")
            in.fail(at + "." + it.key(), "unknown member");
    AnimationTrack t;
    if (auto p = j.find("path"); p != j.end()) t.path = in.text(*p, at + ".path");
    if (!validPath(t.path)) in.fail(at + ".path", "expected \"\" or a child path like \"Arm/Head\"");
    auto prop = j.find("property");
    if (prop == j.end()) in.fail(at + ".property", "this member is required");
    std::string name = in.text(*prop, at + ".property");
    static const std::pair<const char*, AnimationTrack::Property> kProperties[] = {
        {"position", AnimationTrack::Property::Position},
        {"rotation", AnimationTrack::Property::Rotation},
        {"scale", AnimationTrack::Property::Scale}};
    bool known = false;
    for (const auto& [propName, p] : kProperties)
        if (name == propName) {
            t.property = p;
            known = true;
        }
    // Without this check an unmatched name would leave t.property at its initial value and animate
    // the wrong thing.
    if (!known) in.fail(at + ".property", "expected \"position\", \"rotation\" or \"scale\"");
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty())
        in.fail(at + ".keys", "expected a non-empty list of [time, [x, y, z]]");
    for (std::size_t i = 0; i < keys->size(); ++i) {
        std::string member = at + ".keys[" + std::to_string(i) + "]";
        const auto& k = (*keys)[i];
        if (!k.is_array() || k.size() != 2) in.fail(member, "expected [time, [x, y, z]]");
        double time = in.number(k[0], member);
        if (time < 0.0 || time > length) in.fail(member, "key times must lie within 0..length");
        // Equal times pass, so 0, 0.5, 0.5 is accepted while 0.5, 0.4 is not.
        if (!t.keys.empty() && time < t.keys.back().time) in.fail(member, "key times must be in order");
        t.keys.push_back({time, in.vec3(k[1], member)});
    }
    return t;
}
}  // namespace

// Length is read before the tracks because readTrack holds each key time against it. The clip is
// returned only after every track has passed.
std::shared_ptr<AnimationClip> AnimationClip::load(const AssetSource& src) {
    AssetJson in(src);
    in.allowOnly({"length", "tracks"});
    auto c = std::make_shared<AnimationClip>();
    c->length = in.number(in.require("length"), "length");
    if (c->length <= 0.0) in.fail("length", "a clip must last more than 0 seconds");
    const auto& tracks = in.require("tracks");
    if (!tracks.is_array()) in.fail("tracks", "expected a list of tracks");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        std::string at = "tracks[" + std::to_string(i) + "]";
        AnimationTrack t = readTrack(in, tracks[i], at, c->length);
        // A path may recur with a different property: "Arm" can have one position track and one
        // rotation track, but not two of either.
        for (const AnimationTrack& other : c->tracks)
            if (other.path == t.path && other.property == t.property)
                in.fail(at, "another track already animates this property of this object");
        c->tracks.push_back(std::move(t));
    }
    return c;
}

}  // namespace pr

// Listens to the run's strikes; pops and coins are widgets placed on the HUD canvas by projecting the hit.
#include "gameplay/StrikeFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/math/Mat4.h"
#include "state/RunState.h"

namespace pr {

namespace {

constexpr float kPi = 3.14159265f;

// Shield contacts share one blue, the bonus is pale yellow, and target hits fall to the default
// gold. A crash would take the default too, but onStruck returns before showing a pop for it.
Color popColor(StrikeKind kind) {
    switch (kind) {
        case StrikeKind::shieldedHit:
        case StrikeKind::shieldPickup:
            return {0.3f, 0.76f, 1.0f, 1.0f};
        case StrikeKind::bonus:
            return {1.0f, 0.88f, 0.4f, 1.0f};
        default:
            return {1.0f, 0.79f, 0.19f, 1.0f};
    }
}

// The index of a free slot, else of the one shown longest.
std::size_t oldest(const std::vector<float>& ages) {
    std::size_t pick = 0;
    for (std::size_t i = 0; i < ages.size(); ++i) {
        if (ages[i] < 0.0f) return i;
        if (ages[i] > ages[pick]) pick = i;
    }
    return pick;
}

// Both anchors go to the canvas's lower-left corner, so the position is read in the same units and
// from the same origin that toCanvas produces.
void place(UIRect& rect, const Vec3& at) {
    rect.anchorMin = rect.anchorMax = Vec3{0, 0, 0};
    rect.position = at;
}

}  // namespace

// The state and backing lists run parallel to the widget lists and share their indices. A null pop
// still gets its entries, otherwise every later backing would belong to the wrong pop.
void StrikeFeedback::onCreate() {
    popState_.assign(pops.size(), {});
    coinState_.assign(coins.size(), {});
    for (const Ref<Text>& pop : pops) {
        Image* back = pop ? pop->object().getComponent<Image>() : nullptr;
        popBacks_.emplace_back(back);
        popBackAlpha_.push_back(back ? back->color.a : 0.0f);
    }
    // Taken before any pulse has run, so stepPulse has an undisturbed size to scale from and
    // return to.
    if (scoreText) baseFontSize_ = scoreText->fontSize;
    onStruck_ = RunState::current().struck.connect(
        [this](StrikeKind kind, int points, Vec3 where) { onStruck(kind, points, where); });
    // The fail panel may stop time: nothing may hang frozen in mid-flight over it.
    onFailed_ = RunState::current().runFailed.connect([this] { clearAll(); });
}

void StrikeFeedback::clearAll() {
    for (std::size_t i = 0; i < pops.size(); ++i) {
        popState_[i].age = -1.0f;
        if (Text* pop = pops[i].get()) pop->object().setActive(false);
    }
    for (std::size_t i = 0; i < coins.size(); ++i) {
        coinState_[i].age = -1.0f;
        if (UIRect* coin = coins[i].get()) coin->object().setActive(false);
    }
    popsShown = coinsFlying = 0;
}

// Coins step before the pulse, so a coin landing in this frame starts the counter's pulse in this
// frame as well.
void StrikeFeedback::onFrame() {
    const float dt = static_cast<float>(Engine::get().time().deltaTime());
    stepPops(dt);
    stepCoins(dt);
    stepPulse(dt);
}

// The sound comes first and does not depend on the projection, so a hit that cannot be placed on
// the canvas is still heard. A crash is heard only, with no pop or coin.
void StrikeFeedback::onStruck(StrikeKind kind, int points, const Vec3& where) {
    switch (kind) {
        case StrikeKind::target:
        case StrikeKind::shieldedHit:
            play(strikeClip, 0.9f);
            break;
        case StrikeKind::bonus:
            play(bonusClip, 0.9f);
            break;
        case StrikeKind::shieldPickup:
            play(shieldClip, 0.8f);
            break;
        case StrikeKind::crash:
            play(crashClip, 1.0f);
            return;
    }
    Vec3 at;
    if (!toCanvas(where, at)) return;
    showPop(at + Vec3{0, popLift, 0}, points, kind);
    // The coin leaves from the hit itself, not from the lifted pop; a contact worth no points
    // sends none.
    if (points > 0) launchCoin(at);
}

void StrikeFeedback::play(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (audio_source && clip) audio_source->playOneShot(clip, volume);
}

bool StrikeFeedback::toCanvas(const Vec3& where, Vec3& out) const {
    if (!sceneCamera || !canvas) return false;
    const Engine& e = Engine::get();
    const float w = static_cast<float>(e.screenWidth()), h = static_cast<float>(e.screenHeight());
    const CameraPose eye = sceneCamera->poseFor(sceneCamera->object().transform(), w / h);
    const Vec3 v = Mat4::view(eye.eye, eye.rotation).transformPoint(where);
    // The camera looks along -z, so -v.z is the distance ahead of it. Points behind it or no
    // further than the near plane stop here, before the division by that depth below.
    if (-v.z <= sceneCamera->nearClip) return false;
    // The view as drawn for this screen: an upright screen frames it from further back.
    const float f = 1.0f / std::tan(eye.fieldOfViewY * Quat::kDegToRad * 0.5f);
    const float ndcX = f / (w / h) * v.x / -v.z, ndcY = f * v.y / -v.z;
    const float scale = canvas->scaleFor(w, h);
    // Maps -1..1 to screen pixels, then to canvas units. On a screen 1080 wide, ndcX 0 is pixel
    // 540, which is 270 units at a canvas scale of 2.
    out = {(ndcX + 1.0f) * 0.5f * w / scale, (ndcY + 1.0f) * 0.5f * h / scale, 0.0f};
    return true;
}

// Worked out anew on each call, so coins in flight follow the icon if the screen size or layout
// changes.
Vec3 StrikeFeedback::targetOnCanvas() const {
    if (!coinTarget || !canvas) return {};
    const Engine& e = Engine::get();
    const float w = static_cast<float>(e.screenWidth()), h = static_cast<float>(e.screenHeight());
    // The HUD is laid out in canvas units, the screen's size over the canvas scale.
    const float scale = canvas->scaleFor(w, h);
    const UiBox box = coinTarget->screenRect(w / scale, h / scale);
    return {box.x + box.width * 0.5f, box.y + box.height * 0.5f, 0.0f};
}

void StrikeFeedback::showPop(const Vec3& at, int points, StrikeKind kind) {
    if (pops.empty()) return;
    std::vector<float> ages;
    for (const Flight& f : popState_) ages.push_back(f.age);
    const std::size_t i = oldest(ages);
    Text* pop = pops[i].get();
    if (!pop) return;
    pop->text = points > 0 ? "+" + std::to_string(points) : std::string("SHIELD!");
    pop->color = popColor(kind);
    // A reused slot may have been cut off in mid-fade, so the backing gets its own opacity back;
    // popColor does the same for the text.
    if (Image* back = popBacks_[i].get()) back->color.a = popBackAlpha_[i];
    popState_[i].age = -1.0f;
    Vec3 from = at;
    if (auto* rect = pop->object().getComponent<UIRect>()) {
        from = clearOfOtherPops(at, rect->size, i);
        place(*rect, from);
    }
    pop->object().setActive(true);
    // The start kept here is the one after stacking, because popAt measures the rise from it.
    popState_[i] = {0.0f, from};
}

Vec3 StrikeFeedback::popAt(const Flight& f) const {
    // Every pop rises at the same steady rate, so pops apart when they appear stay apart.
    return f.from + Vec3{0, popRise * std::clamp(f.age / popSeconds, 0.0f, 1.0f), 0};
}

Vec3 StrikeFeedback::clearOfOtherPops(Vec3 at, const Vec3& size, std::size_t self) const {
    // Each pass either finds no pop in the way or moves above one; there are no more moves than pops.
    for (std::size_t pass = 0; pass <= pops.size(); ++pass) {
        bool moved = false;
        for (std::size_t j = 0; j < pops.size(); ++j) {
            if (j == self || popState_[j].age < 0.0f || !pops[j]) continue;
            const auto* other = pops[j]->object().getComponent<UIRect>();
            const Vec3 otherSize = other ? other->size : size;
            const Vec3 there = popAt(popState_[j]);
            // Two centred boxes overlap only when their centres are closer than half the summed
            // sizes on both axes.
            const float apartX = (size.x + otherSize.x) * 0.5f, apartY = (size.y + otherSize.y) * 0.5f;
            if (std::abs(at.x - there.x) >= apartX || std::abs(at.y - there.y) >= apartY) continue;
            // Moves only ever go up. With both pops 40 high, the other at y 200 and a gap of 8, a
            // pop wanted at 210 goes to 248.
            at.y = there.y + apartY + popGap;
            moved = true;
        }
        if (!moved) break;
    }
    return at;
}

void StrikeFeedback::launchCoin(const Vec3& at) {
    if (coins.empty()) return;
    std::vector<float> ages;
    for (const Flight& f : coinState_) ages.push_back(f.age);
    const std::size_t i = oldest(ages);
    UIRect* coin = coins[i].get();
    if (!coin) return;
    place(*coin, at);
    coin->object().setActive(true);
    coinState_[i] = {0.0f, at};
}

void StrikeFeedback::stepPops(float dt) {
    int shown = 0;
    for (std::size_t i = 0; i < pops.size(); ++i) {
        Flight& f = popState_[i];
        Text* pop = pops[i].get();
        if (f.age < 0.0f || !pop) continue;
        f.age += dt;
        if (f.age >= popSeconds) {
            f.age = -1.0f;
            pop->object().setActive(false);
            continue;
        }
        ++shown;
        const float t = f.age / popSeconds;
        if (auto* rect = pop->object().getComponent<UIRect>()) place(*rect, popAt(f));
        // Full strength, text and backing together, until the very end: it never fades into the road's colour.
        const float strength = popFadePart > 0.0f ? std::clamp((1.0f - t) / popFadePart, 0.0f, 1.0f) : 1.0f;
        pop->color.a = strength;
        if (Image* back = popBacks_[i].get()) back->color.a = popBackAlpha_[i] * strength;
    }
    popsShown = shown;
}

void StrikeFeedback::stepCoins(float dt) {
    int flying = 0;
    const Vec3 to = targetOnCanvas();
    for (std::size_t i = 0; i < coins.size(); ++i) {
        Flight& f = coinState_[i];
        UIRect* coin = coins[i].get();
        if (f.age < 0.0f || !coin) continue;
        f.age += dt;
        if (f.age >= flySeconds) {
            f.age = -1.0f;
            coin->object().setActive(false);
            // Each landing restarts the pulse from its beginning, even if one is still running.
            pulseAge_ = 0.0f;
            continue;
        }
        ++flying;
        const float t = f.age / flySeconds;
        // Slow at both ends and quickest midway: t 0.25 gives about 0.16, t 0.5 gives 0.5.
        const float ease = t * t * (3.0f - 2.0f * t);
        // Out sideways first, then straight up into the coin icon from below: never across the score's digits,
        // which lie beside the icon.
        const Vec3 bend{to.x, f.from.y, 0};
        const float u = 1.0f - ease;
        // A quadratic curve whose three weights add up to 1: halfway they are 0.25, 0.5 and 0.25.
        // It starts at the hit, is drawn towards the bend without touching it, and ends on the
        // target.
        place(*coin, f.from * (u * u) + bend * (2.0f * u * ease) + to * (ease * ease));
    }
    coinsFlying = flying;
}

void StrikeFeedback::stepPulse(float dt) {
    if (pulseAge_ < 0.0f || !scoreText) return;
    pulseAge_ += dt;
    const float t = pulseAge_ / pulseSeconds;
    // The saved size is put back exactly at the end, rather than left at whatever the last step
    // rounded to.
    if (t >= 1.0f) {
        pulseAge_ = -1.0f;
        scoreText->fontSize = baseFontSize_;
        return;
    }
    // The sine goes 0, 1, 0 over the pulse, so the text swells and shrinks back: size 40 with
    // pulseGrow 0.35 peaks at 54. Scaling from the saved size keeps rounding from adding up over
    // frames.
    scoreText->fontSize = static_cast<int>(std::lround(baseFontSize_ * (1.0f + pulseGrow * std::sin(kPi * t))));
}

PR_REGISTER(StrikeFeedback) {
    c.field("sceneCamera", &StrikeFeedback::sceneCamera)
        .field("canvas", &StrikeFeedback::canvas)
        .field("pops", &StrikeFeedback::pops)
        .field("coins", &StrikeFeedback::coins)
        .field("coinTarget", &StrikeFeedback::coinTarget)
        .field("scoreText", &StrikeFeedback::scoreText)
        .field("audio_source", &StrikeFeedback::audio_source)
        .field("strikeClip", &StrikeFeedback::strikeClip)
        .field("bonusClip", &StrikeFeedback::bonusClip)
        .field("shieldClip", &StrikeFeedback::shieldClip)
        .field("crashClip", &StrikeFeedback::crashClip)
        .field("popSeconds", &StrikeFeedback::popSeconds)
        .field("popRise", &StrikeFeedback::popRise)
        .field("popLift", &StrikeFeedback::popLift)
        .field("popFadePart", &StrikeFeedback::popFadePart)
        .field("popGap", &StrikeFeedback::popGap)
        .field("flySeconds", &StrikeFeedback::flySeconds)
        .field("pulseSeconds", &StrikeFeedback::pulseSeconds)
        .field("pulseGrow", &StrikeFeedback::pulseGrow)
        .field("popsShown", &StrikeFeedback::popsShown)
        .field("coinsFlying", &StrikeFeedback::coinsFlying);
}

}  // namespace pr

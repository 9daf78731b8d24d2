// The bot reads only the scene and the game clock, so a run with the same seed plays the same every time.
#include "gameplay/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/RunHooks.h"
#include "engine/SceneObject.h"
#include "gameplay/PlayTimings.h"
#include "gameplay/collisioncheck.h"
#include "gameplay/ui.h"
#include "state/RunState.h"

namespace pr {

namespace {
// Beyond this share of its reach the striker is past the outer lanes: holding it there blocks nothing.
constexpr double kHoldZone = 0.85;
// A player looks at the fail panel for a moment before playing again.
constexpr int kFramesOnFailPanel = 90;
// Vehicles are looked for again when the scene's top level changes, and at least this often.
constexpr std::uint64_t kScanFrames = 30;
// Shield time kept in hand when counting on it.
constexpr double kShieldSpare = 0.4;
// Forbidden vehicles are given this much room; targets must be met this squarely to count.
constexpr float kBadMargin = 0.35f;
constexpr float kGoodMargin = -0.1f;
// A player looks at a full-screen ad this long (real seconds) before closing it.
constexpr double kAdLookSeconds = 1.0;

bool watched(const std::string& tag) {
    return tag == "finish" || tag == "fail" || tag == "sheild" || tag == "100coins";
}

Button* controlButton() {
    const ui* hud = ui::instance();
    const int n = RunState::current().pendulu_no;
    if (!hud || n < 0 || n >= static_cast<int>(hud->button.size())) return nullptr;
    const Ref<SceneObject>& obj = hud->button[static_cast<std::size_t>(n)];
    return obj ? obj->getComponent<Button>() : nullptr;
}

// The clickable button under O bound to OP ("ui.restart_btn"), or null.
Button* boundButton(const SceneObject& o, const char* op) {
    if (o.getComponent<Button>())
        for (Button* b : o.getComponents<Button>())
            if (b->bindsClick(op, std::nullopt) && b->clickable()) return b;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (Button* b = boundButton(*o.child(i), op)) return b;
    return nullptr;
}

bool apart(const Aabb& a, const Vec3& lo, const Vec3& hi) {
    return hi.x < a.min.x || lo.x > a.max.x || hi.y < a.min.y || lo.y > a.max.y || hi.z < a.min.z || lo.z > a.max.z;
}
}  // namespace

void Autoplay::step(Engine& engine) {
    const ui* hud = ui::instance();
    collisioncheck* handler = collisioncheck::instance();
    if (closeAd(engine)) return;
    // Outside the play scene the bot finds its way through the menus to a run.
    if (!hud || !handler) {
        menus_.step(engine);
        return;
    }
    if (handler != handler_.get()) {
        if (!bindRun()) return;
        runStart_ = engine.time().time();
    }
    if (pauseNow(engine, *hud)) return;
    if (hud->failpanel && hud->failpanel->activeSelf()) {
        if (++failFrames_ == kFramesOnFailPanel) playAgain();
        return;
    }
    // Paused or frozen: the control does nothing, so neither does the bot.
    if (engine.time().timeScale() != 1.0 || !swing_.bound()) return;
    Button* button = control_.get();
    Animator* anim = swing_.animator();
    if (!button || !anim || !button->object().activeInHierarchy()) return;

    const double now = engine.time().time();
    const bool shield = RunState::current().issheild;
    if (shield && !shieldWas_) shieldUntil_ = now + PlayTimings::kShieldSeconds;
    shieldWas_ = shield;
    if (engine.time().frameCount() >= nextScan_ || engine.world().rootCount() != rootsSeen_) {
        scanRoad(engine);
        nextScan_ = engine.time().frameCount() + kScanFrames;
    }

    const double t = anim->time();
    const bool atEnd = std::abs(swing_.sideAt(t)) >= kHoldZone;
    if (anim->enabled()) {
        if (!atEnd) {
            armed_ = true;
            return;
        }
        if (!armed_) return;
        armed_ = false;
        // At the end of the swing: carry on only if the next sweep pays, else hold it here.
        const Sweep s = predict(engine, t, anim->speed);
        if (!pays(s, swing_.length() / anim->speed)) button->press();
        return;
    }
    const Sweep s = predict(engine, t, anim->speed);
    if (pays(s, swing_.length() / anim->speed)) {
        button->release();
        ++releases_;
        armed_ = false;
    }
}

bool Autoplay::bindRun() {
    handler_ = collisioncheck::instance();
    control_ = controlButton();
    road_.clear();
    nextScan_ = 0;
    rootsSeen_ = 0;
    sweepFrom_ = -1.0;
    pausedThisRun_ = false;
    pausedAt_ = -1.0;
    armed_ = true;
    shieldWas_ = false;
    shieldUntil_ = -1.0;
    failFrames_ = 0;
    return handler_ && swing_.bind(handler_->object());
}

void Autoplay::scanRoad(Engine& engine) {
    road_.clear();
    World& w = engine.world();
    rootsSeen_ = w.rootCount();
    for (std::size_t i = 0; i < w.rootCount(); ++i) {
        SceneObject* o = w.root(i);
        if (!o->activeSelf() || !watched(o->tag)) continue;
        if (auto* c = o->getComponent<Collider>()) road_.push_back({c, o->getComponent<Rigidbody>()});
    }
}

int Autoplay::meets(const AutoplayTarget& target, double fromTime, double step, double dt, int frames,
                    float margin) const {
    OrientedBox box;
    if (!target.collider->worldBox(box)) return 0;
    box.half = {std::max(box.half.x + margin, 0.05f), std::max(box.half.y + margin, 0.05f),
                std::max(box.half.z + margin, 0.05f)};
    const Aabb b = box.bounds();
    const Vec3 v = target.body ? target.body->velocity : Vec3{};
    for (int k = 1; k <= frames; ++k) {
        const Vec3 shift = v * static_cast<float>(k * dt);
        const double t = fromTime + k * step;
        // A cheap test of the bounds first; the exact one only when they touch.
        if (apart(swing_.boundsAt(t), b.min + shift, b.max + shift)) continue;
        OrientedBox moved = box;
        moved.center += shift;
        if (swing_.boxAt(t).overlaps(moved)) return k;
    }
    return 0;
}

Autoplay::Sweep Autoplay::predict(Engine& engine, double fromTime, double speed) {
    Sweep out;
    if (!(speed > 0.0)) return out;
    const double dt = engine.options().fixedFrame;
    const double step = dt * speed;
    const int most = static_cast<int>(std::ceil(swing_.length() / step)) + 1;
    const float horizon = static_cast<float>(most * dt);
    const Aabb& reach = swing_.reach();
    const bool shielded = RunState::current().issheild && engine.time().time() < shieldUntil_ - kShieldSpare;

    // Only what can reach the swing within one whole swing is worth a closer look.
    good_.clear();
    bad_.clear();
    for (const AutoplayTarget& target : road_) {
        const Collider* c = target.collider.get();
        if (!c || !c->activeAndEnabled()) continue;
        const std::string& tag = c->object().tag;
        if (!watched(tag)) continue;
        const Aabb b = c->bounds();
        const Vec3 d = (target.body ? target.body->velocity : Vec3{}) * horizon;
        const Vec3 lo = b.min + Vec3{std::min(0.0f, d.x), std::min(0.0f, d.y), std::min(0.0f, d.z)};
        const Vec3 hi = b.max + Vec3{std::max(0.0f, d.x), std::max(0.0f, d.y), std::max(0.0f, d.z)};
        const Vec3 m{kBadMargin, kBadMargin, kBadMargin};
        if (apart(reach, lo - m, hi + m)) continue;
        (tag == "fail" && !shielded ? bad_ : good_).push_back(&target);
    }
    if (good_.empty()) return out;

    const int frames = sweepFrames(fromTime, step, most);
    const double shieldLeft = shieldUntil_ - kShieldSpare - engine.time().time();
    for (const AutoplayTarget* target : good_) {
        const int k = meets(*target, fromTime, step, dt, frames, kGoodMargin);
        if (k == 0) continue;
        // A forbidden vehicle pays only while the shield lasts.
        if (target->collider->object().tag == "fail" && k * dt >= shieldLeft)
            ++out.bad;
        else {
            ++out.good;
            if (target->collider->object().tag == "finish") ++out.targets;
        }
    }
    if (out.good == 0 || out.bad > 0) return out;
    for (const AutoplayTarget* target : bad_)
        if (meets(*target, fromTime, step, dt, frames, kBadMargin) > 0) {
            ++out.bad;
            break;
        }
    return out;
}

bool Autoplay::pays(const Sweep& s, double soon) const {
    if (s.good == 0 || s.bad > 0) return false;
    if (s.targets > 0) return true;
    // A bonus is not worth being at the wrong end of the swing when a target comes by.
    for (const AutoplayTarget& target : road_) {
        const Collider* c = target.collider.get();
        if (!c || !c->activeAndEnabled() || c->object().tag != "finish" || !target.body) continue;
        const float v = -target.body->velocity.x;
        const float x = c->object().transform().position().x - swing_.reach().max.x;
        if (v > 0.0f && x + c->bounds().size().x >= 0.0f && x <= v * static_cast<float>(soon)) return false;
    }
    return true;
}

int Autoplay::sweepFrames(double fromTime, double step, int most) {
    if (fromTime == sweepFrom_ && step == sweepStep_) return sweepFrames_;
    sweepFrom_ = fromTime;
    sweepStep_ = step;
    // The sweep lasts until the striker reaches an end of the swing again, after leaving the one it is at.
    sweepFrames_ = most;
    bool left = std::abs(swing_.sideAt(fromTime)) < kHoldZone;
    for (int k = 1; k <= most; ++k) {
        const bool end = std::abs(swing_.sideAt(fromTime + k * step)) >= kHoldZone;
        if (!end) left = true;
        if (end && left) {
            sweepFrames_ = k;
            break;
        }
    }
    return sweepFrames_;
}

bool Autoplay::closeAd(Engine& engine) {
    SandboxAdNetwork& ads = engine.adSandbox();
    if (!ads.fullScreenShown()) {
        adSeenAt_ = -1.0;
        return false;
    }
    const double now = engine.time().realTime();
    if (adSeenAt_ < 0.0) adSeenAt_ = now;
    if (now - adSeenAt_ >= kAdLookSeconds && ads.closeShownAd()) {
        ++adsClosed_;
        adSeenAt_ = -1.0;
    }
    return true;
}

bool Autoplay::pauseNow(Engine& engine, const ui& hud) {
    if (pausedAt_ >= 0.0) {
        if (engine.time().realTime() - pausedAt_ < pauseHold) return true;
        pausedAt_ = -1.0;
        if (Button* b = hud.pausepanel ? boundButton(*hud.pausepanel, "ui.resume_btn") : nullptr) b->click();
        return false;
    }
    if (pauseAfter <= 0.0 || pausedThisRun_ || engine.time().time() - runStart_ < pauseAfter) return false;
    Button* pause = hud.gameplay_panel ? boundButton(*hud.gameplay_panel, "ui.pause_btn") : nullptr;
    if (!pause) return false;
    pausedThisRun_ = true;
    pausedAt_ = engine.time().realTime();
    ++pauses_;
    pause->click();
    return true;
}

void Autoplay::playAgain() {
    const ui* hud = ui::instance();
    if (!hud || !hud->failpanel) return;
    if (Button* b = boundButton(*hud->failpanel, "ui.restart_btn")) {
        ++restarts_;
        b->click();
    }
}

namespace {
// The program asks for a fresh bot for every headless run with --autoplay.
[[maybe_unused]] const bool kDriverAdded = [] {
    RunHooks::addDriver("autoplay", [] {
        auto bot = std::make_shared<Autoplay>();
        return RunHooks::Driver([bot](Engine& e) { bot->step(e); });
    });
    return true;
}();
}  // namespace

}  // namespace pr

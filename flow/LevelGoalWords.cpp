// Each term is worded once, for the sentence and the live line together. A pass limit of N fails the level at the
// Nth pass, so both name the N - 1 misses a player may make.
#include "flow/LevelGoalWords.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace pr {

namespace {

// One term of a level's goal: its words in the goal sentence and on the live line.
struct Term {
    std::string goal;
    std::string progress;
};

std::string n(int value) {
    return std::to_string(value);
}

std::string ratio(int value, int of) {
    return n(value) + "/" + n(of);
}

std::string counted(int count, const char* one, const char* many) {
    return n(count) + " " + (count == 1 ? one : many);
}

// The terms the level uses, in the one order both texts follow.
std::vector<Term> terms(const LevelJudge& judge, int score, int passes) {
    std::vector<Term> out;
    if (judge.targetScore > 0)
        out.push_back({"score " + n(judge.targetScore), "Score " + ratio(score, judge.targetScore)});
    if (judge.strikesNeeded > 0)
        out.push_back({"strike " + counted(judge.strikesNeeded, "coin car", "coin cars"),
                       "Coin cars " + ratio(judge.strikes, judge.strikesNeeded)});
    if (judge.surviveSeconds > 0.0f) {
        const std::string total = LevelGoalWords::clock(std::ceil(judge.surviveSeconds));
        const float shown = std::min(judge.elapsed, judge.surviveSeconds);
        out.push_back({"survive " + total, "Survive " + LevelGoalWords::clock(shown) + "/" + total});
    }
    if (judge.maxPassed == 1) out.push_back({"miss none", passes == 0 ? "No misses" : "Missed " + n(passes)});
    if (judge.maxPassed > 1)
        out.push_back({"miss at most " + n(judge.maxPassed - 1), "Missed " + ratio(passes, judge.maxPassed - 1)});
    if (judge.maxShields == 0) out.push_back({"no shields", judge.shields == 0 ? "No shields" : "Shield taken"});
    if (judge.maxShields > 0)
        out.push_back({"at most " + counted(judge.maxShields, "shield", "shields"),
                       "Shields " + ratio(judge.shields, judge.maxShields)});
    return out;
}

}  // namespace

// Rounds down and treats negative time as zero: 75.9 gives "1:15" and 5 gives "0:05".
std::string LevelGoalWords::clock(float seconds) {
    const int whole = static_cast<int>(std::floor(std::max(seconds, 0.0f)));
    const int secs = whole % 60;
    return std::to_string(whole / 60) + (secs < 10 ? ":0" : ":") + std::to_string(secs);
}

std::string LevelGoalWords::progress(const LevelJudge& judge, int score, int passes) {
    std::string out;
    for (const Term& t : terms(judge, score, passes)) {
        if (!out.empty()) out += " \u00b7 ";
        out += t.progress;
    }
    return out;
}

std::string LevelGoalWords::goal(const LevelJudge& judge) {
    std::string out;
    for (const Term& t : terms(judge, 0, 0)) out += (out.empty() ? "Goal: " : ", ") + t.goal;
    return out;
}

LevelJudge* LevelGoalWords::activeJudge() {
    LevelJudge* found = nullptr;
    Engine::get().world().forEachObject([&found](SceneObject& o) {
        // Returning true continues the walk. Judges under switched-off level roots are passed
        // over, so another level's goal isn't shown.
        if (!o.activeInHierarchy()) return true;
        found = o.getComponent<LevelJudge>();
        return found == nullptr;
    });
    return found;
}

}  // namespace pr

// A pass limit of N fails the level at the Nth pass, so the sentence allows one fewer.
#include "flow/LevelGoalWords.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace pr {

namespace {

// Turns a LevelJudge's goals and limits into text. The live line and the goal sentence work alike:
// each set term adds one non-empty part to a list, in a fixed order, and the parts are then
// joined, so an unset term leaves no stray separator. Nothing is kept between calls; strikes,
// shields and time come from the judge, score and passes from the caller.
std::string joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += between;
        out += part;
    }
    return out;
}

std::string ratio(const char* name, int value, int of) {
    return std::string(name) + " " + std::to_string(value) + "/" + std::to_string(of);
}

std::string counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// Rounds down and treats negative time as zero: 75.9 gives "1:15" and 5 gives "0:05".
std::string LevelGoalWords::clock(float seconds) {
    const int whole = static_cast<int>(std::floor(std::max(seconds, 0.0f)));
    const int secs = whole % 60;
    return std::to_string(whole / 60) + (secs < 10 ? ":0" : ":") + std::to_string(secs);
}

std::string LevelGoalWords::progress(const LevelJudge& judge, int score, int passes) {
    std::vector<std::string> parts;
    if (judge.targetScore > 0) parts.push_back(ratio("Score", score, judge.targetScore));
    if (judge.strikesNeeded > 0) parts.push_back(ratio("Strikes", judge.strikes, judge.strikesNeeded));
    if (judge.maxPassed > 0) parts.push_back(ratio("Missed", passes, judge.maxPassed));
    // A limit of 0 gets words because a ratio would read "0/0"; -1 means no limit and adds
    // nothing.
    if (judge.maxShields == 0) parts.push_back(judge.shields == 0 ? "No shields" : "Shield taken");
    if (judge.maxShields > 0) parts.push_back(ratio("Shields", judge.shields, judge.maxShields));
    if (judge.surviveSeconds > 0.0f) {
        // Capped at the goal, so the clock stops at "0:30/0:30" while other goals are still open.
        const float shown = std::min(judge.elapsed, judge.surviveSeconds);
        parts.push_back(clock(shown) + "/" + clock(judge.surviveSeconds));
    }
    return joined(parts, " \u00b7 ");
}

std::string LevelGoalWords::goal(const LevelJudge& judge) {
    std::vector<std::string> parts;
    if (judge.targetScore > 0) parts.push_back("score " + std::to_string(judge.targetScore));
    if (judge.strikesNeeded > 0) parts.push_back("strike " + counted(judge.strikesNeeded, "coin car", "coin cars"));
    // Rounded up, so the sentence doesn't ask for less time than the judge does: 30.5 reads
    // "survive 31 s".
    if (judge.surviveSeconds > 0.0f)
        parts.push_back("survive " + std::to_string(static_cast<int>(std::ceil(judge.surviveSeconds))) + " s");
    if (judge.maxPassed == 1) parts.push_back("miss none");
    if (judge.maxPassed > 1) parts.push_back("miss at most " + std::to_string(judge.maxPassed - 1));
    if (judge.maxShields == 0) parts.push_back("no shields");
    // Unlike passes, the shield limit is inclusive, so it is printed unreduced.
    if (judge.maxShields > 0) parts.push_back("at most " + counted(judge.maxShields, "shield", "shields"));
    if (parts.empty()) return {};
    return "Goal: " + joined(parts, ", ");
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

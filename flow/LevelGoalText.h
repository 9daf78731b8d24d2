// The level HUD's goal pill: the level's goal terms with this run's progress, kept up to date while it plays.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "flow/LevelJudge.h"

namespace pr {

class LevelGoalText : public Behaviour {
public:
    // Found in the scene (the active level's) when not set.
    Ref<LevelJudge> judge;
    Ref<Text> label;
    // The pill behind the label, hidden while there is nothing to show.
    Ref<SceneObject> pill;
    // The pill's width follows the text: this much per character plus the padding (0: the width stays as drawn).
    float charWidth = 0.0f;
    float padding = 0.0f;

    // What the label shows now, and how often it was rebuilt.
    std::string shown;
    int rebuilds = 0;

    void onFrame() override;

private:
    void fitPill();
    // The values the label was last built from: the text is built again only when one of them moves.
    bool sameAsShown(int score, int passes) const;
    int shownScore_ = 0, shownPasses_ = 0, shownStrikes_ = 0, shownShields_ = 0, shownSecond_ = 0;
};

}  // namespace pr

// Every text of every scene and panel fits its box at the three screen shapes, laid out by the font code that draws
// it; texts the game writes while it runs are measured with the longest value they take.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Font.h"
#include "engine/scene/AssetStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "flow/LevelGoalText.h"

namespace pr {
namespace {

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{1280, 720}, {800, 450}, {720, 1280}};

// Texts the game fills in while it runs, by the end of their object path, with the longest values each shows
// (several where it is not plain which one is widest). Scores and bests: 5 digits, beyond any run; balances: 7.
struct RunTimeText {
    const char* pathEnd;
    std::vector<std::string> values;
};
const RunTimeText kRunTimeTexts[] = {
    // The main menu: balance, best score, price, the locked pendulums' progress, promoted games' names.
    {"Canvas/Balance/Value", {"9999999"}},
    {"TitlePanel/Best/Value", {"BEST 99999"}},
    {"PendulumPanel/Price", {"4000"}},
    {"Locked/Caption", {"Unlocks at 4000 coins (you have 3999)"}},
    {"Locked/CaptionShadow", {"Unlocks at 4000 coins (you have 3999)"}},
    {"PromoIcon/Card/Name", {"Pendulum Rush Deluxe", "Highway Hammer Mania"}},
    {"PromoBanner/Strip/Text", {"Pendulum Rush Deluxe", "Highway Hammer Mania"}},
    {"CrossPromo/Title", {"Pendulum Rush Deluxe", "Highway Hammer Mania"}},
    // Play: the score, the missed count, the best chip and the fail panel's report.
    {"GamePlayPanel/ScoreText", {"99999"}},
    {"GamePlayPanel/PassedText", {"5"}},
    {"BestChip/Label", {"BEST 99999"}},
    {"FailPanel/Title", {"TOO MANY MISSED!", "CRASHED!"}},
    {"FailPanel/TitleShadow", {"TOO MANY MISSED!", "CRASHED!"}},
    {"FailPanel/Subtitle", {"You hit a car without a coin", "Five coin cars got past"}},
    {"FailPanel/SubtitleShadow", {"You hit a car without a coin", "Five coin cars got past"}},
    {"Stats/Score/Value", {"99999"}},
    {"Stats/Best/Value", {"99999"}},
    {"Stats/Coins/Value", {"+99999"}},
    {"Stats/Balance/Value", {"9999999"}},
    {"Unlock/Name", {"Next: Wrecking ball", "Next: Hammer", "Every pendulum is yours"}},
    {"Unlock/Value", {"3999 / 4000 coins", "9999999 coins"}},
    // Levels: the goal as it stands, the outcome panels, the locked level's note.
    {"GamePlayPanel/GoalPill/Text", {"Score 400/400 \u00b7 Missed 1/2 \u00b7 No shields \u00b7 1:30/1:30"}},
    {"GoalPill/Text", {"Goal: score 400, survive 90 s, miss at most 1, no shields"}},
    {"Panel/Score", {"Score 99999"}},
    {"Panel/ScoreShadow", {"Score 99999"}},
    {"Grid/Notice/Text", {"Finish level 10 first"}},
    {"Grid/Notice/TextShadow", {"Finish level 10 first"}},
};

// Texts a behaviour moves to where something happens on the screen: only their size is checked.
constexpr const char* kPlacedAtRunTime[] = {"StrikeFeedback/Pop"};

bool placedAtRunTime(const std::string& path) {
    return std::any_of(std::begin(kPlacedAtRunTime), std::end(kPlacedAtRunTime),
                       [&](const char* p) { return path.find(p) != std::string::npos; });
}

// The values to measure for the text at PATH holding TEXT: the run-time ones of the first entry that matches.
const std::vector<std::string>& valuesFor(const std::string& path, const std::vector<std::string>& text) {
    for (const RunTimeText& run : kRunTimeTexts)
        if (path.size() >= std::string(run.pathEnd).size() &&
            path.compare(path.size() - std::string(run.pathEnd).size(), std::string::npos, run.pathEnd) == 0)
            return run.values;
    return text;
}

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoStderr(false);
        EngineOptions o;
        o.assetRoot = PR_ASSET_DIR;
        engine_.emplace(o);
        font_ = Font::loadDefault(PR_FONT_DIR);
        ASSERT_TRUE(font_);
    }
    void TearDown() override {
        engine_.reset();
        Log::setEchoStderr(true);
    }

    // One text as the UI draws it (in screen pixels): its lines must fit the box, and the box must be on the screen.
    void measure(const SceneObject& obj, const Text& t, const std::string& text, const UiBox& box, float scale,
                 const std::string& where) {
        if (text.empty()) return;
        const float size = static_cast<float>(t.fontSize) * scale;
        const UiBox lines = font_->measureWrapped(text, size, box.width * scale);
        const float slack = 0.5f;
        const bool wide = lines.width > box.width * scale + slack;
        const bool tall = lines.height > box.height * scale + slack;
        // Where the aligned block of lines lies: a box that leaves the screen may take its lines with it.
        const float w = static_cast<float>(engine_->screenWidth()), h = static_cast<float>(engine_->screenHeight());
        const std::string& a = t.alignment;
        const float column = a.ends_with("Left") ? 0.0f : a.ends_with("Right") ? 1.0f : 0.5f;
        const float row = a.starts_with("upper") ? 1.0f : a.starts_with("lower") ? 0.0f : 0.5f;
        const float left = box.x * scale + (box.width * scale - lines.width) * column;
        const float bottom = box.y * scale + (box.height * scale - lines.height) * row;
        const bool off = !placedAtRunTime(obj.path()) && (left < -slack || left + lines.width > w + slack ||
                                                          bottom < -slack || bottom + lines.height > h + slack);
        if (!wide && !tall && !off) return;
        std::ostringstream line;
        line << where << " at " << engine_->screenWidth() << "x" << engine_->screenHeight() << ": " << obj.path()
             << " \"" << text << "\" (font size " << t.fontSize << ") takes " << lines.width / scale << " x "
             << lines.height / scale << " in its box of " << box.width << " x " << box.height << ":"
             << (wide ? " too wide" : "") << (tall ? " too many lines for its height" : "")
             << (off ? " off the screen" : "");
        overflows_.push_back(line.str());
    }

    // The level goal's pill grows with its text while the level runs (LevelGoalText): it is measured at that width.
    void fitGoalPill(const SceneObject& obj, const std::string& text) {
        engine_->world().forEachObject([&](SceneObject& o) {
            const LevelGoalText* g = o.getComponent<LevelGoalText>();
            if (!g || g->label.get() != obj.getComponent<Text>() || !g->pill) return true;
            int chars = 0;
            for (const char ch : text) chars += (static_cast<unsigned char>(ch) & 0xC0u) != 0x80u;
            if (g->charWidth > 0.0f)
                g->pill->getComponent<UIRect>()->size.x = static_cast<float>(chars) * g->charWidth + g->padding;
            return false;
        });
    }

    // Every text under OBJ, shown or hidden, that does not fit its box on the current screen.
    void check(const SceneObject& obj, const std::string& where) {
        const Text* t = obj.getComponent<Text>();
        const UIRect* r = obj.getComponent<UIRect>();
        Canvas* canvas = Canvas::outermost(obj);
        if (t && r && canvas && t->color.a > 0.0f) {
            const float w = static_cast<float>(engine_->screenWidth()), h = static_cast<float>(engine_->screenHeight());
            const float scale = canvas->scaleFor(w, h);
            const std::vector<std::string> own{t->text};
            for (const std::string& text : valuesFor(obj.path(), own)) {
                fitGoalPill(obj, text);
                measure(obj, *t, text, r->screenRect(w / scale, h / scale), scale, where);
            }
        }
        for (std::size_t i = 0; i < obj.childCount(); ++i) check(*obj.child(i), where);
    }
    void checkWorld(const std::string& where) {
        for (std::size_t i = 0; i < engine_->world().rootCount(); ++i) check(*engine_->world().root(i), where);
    }

    std::optional<Engine> engine_;
    std::shared_ptr<Font> font_;
    std::vector<std::string> overflows_;
};

TEST_F(TextFitTest, EveryTextOfEveryScreenFitsItsBoxAtEveryShape) {
    // Panels made from templates, and the scene object they are placed under (none: they bring their own canvas).
    struct Panel {
        const char* templateName;
        const char* parent;
    };
    const Panel panels[] = {
        {"templates/RatePrompt", "Canvas"},
        {"templates/NoVideoAlertDialog", nullptr},
        {"templates/PanelAd", nullptr},
    };
    for (const Shape& shape : kShapes) {
        engine_->setScreenSize(shape.width, shape.height);
        for (int index = 0; !engine_->sceneAt(index).empty(); ++index) {
            const std::string scene = engine_->sceneAt(index);
            ASSERT_TRUE(engine_->loadSceneNow(scene)) << scene;
            // Rectangles a behaviour places at its first frame are measured where it placed them.
            engine_->stepFixed();
            checkWorld("scene " + scene);
        }
        ASSERT_TRUE(engine_->loadSceneNow("MainMenu"));
        for (const Panel& p : panels) {
            SceneObject* parent = p.parent ? engine_->world().findByPath(p.parent) : nullptr;
            SceneObject* made = engine_->instantiate(*engine_->assets().loadTemplate(p.templateName), {}, {}, parent);
            ASSERT_NE(made, nullptr) << p.templateName;
            check(*made, std::string("template ") + p.templateName);
        }
    }
    std::ostringstream all;
    for (const std::string& o : overflows_) all << "\n  " << o;
    EXPECT_TRUE(overflows_.empty()) << overflows_.size() << " texts overflow their boxes (a longer text needs a wider "
                                    << "or taller box, a smaller font size or fewer words):" << all.str();
}

}  // namespace
}  // namespace pr

// The canvases of a world flattened into widgets in draw order, for drawing and for hit-testing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ui/UiWidget.h"

namespace pr {

class Button;
class Canvas;
class ChangeWatch;
class World;

class UiTree {
public:
    // Walks every active, enabled canvas of WORLD on a screen of the given pixel size, replacing the last walk.
    // Canvases go by sorting order (ties in scene order), each depth-first, parents before children; a nested
    // canvas is its own root. Vectors are kept between walks. READS, when given, is told every value of a canvas,
    // rectangle or group the walk read, and the enabled flag of every UI part on a walked object.
    void build(const World& world, float screenWidth, float screenHeight, ChangeWatch* reads = nullptr);

    // Every widget, in draw order (later ones on top).
    const std::vector<UiWidget>& widgets() const { return widgets_; }
    // The topmost raycast graphic whose rectangle holds the pixel (X, Y), or null.
    const UiWidget* hit(float x, float y) const;
    // The button on the widget's object or its nearest ancestor within its canvas, or null.
    static Button* buttonFor(const UiWidget& widget);

private:
    void collect(SceneObject& obj);
    void walkCanvas(Canvas& canvas, float screenWidth, float screenHeight);
    void visit(SceneObject& obj, const UiBox& parentBox, float alpha, bool raycast, bool isRoot);

    // The first canvas of every object active in the hierarchy, in scene order, found again only when the world's
    // shape changes; then those enabled, to walk, in scene order until sorted.
    std::vector<Canvas*> allCanvases_;
    const World* shapeWorld_ = nullptr;
    std::uint64_t shape_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<UiWidget> widgets_;
    // The canvas being walked.
    SceneObject* canvasObject_ = nullptr;
    float scale_ = 1.0f;
    ChangeWatch* reads_ = nullptr;
    // The screen is taller than wide: rectangles take their portrait placements.
    bool tall_ = false;
};

}  // namespace pr

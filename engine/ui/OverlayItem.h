// One thing on the overlay layer (a full-screen or banner ad): where it sits, how it looks, what a tap does.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/shared/UiBox.h"

namespace pr {

struct OverlayItem {
    std::string id;
    // The rectangle: ANCHORS in fractions of the screen (x, y, width, height from the lower-left corner), then
    // OFFSETS in pixels added to each. Full screen: anchors {0, 0, 1, 1}. A 320 x 50 banner at the bottom centre:
    // anchors {0.5, 0, 0, 0}, offsets {-160, 0, 320, 50}.
    UiBox anchors{0.0f, 0.0f, 1.0f, 1.0f};
    UiBox offsets;
    // Tints the texture; the plain colour when there is none.
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<Texture> texture;
    std::string text;
    // Screen pixels per em: the overlay is not scaled with the canvases.
    float fontSize = 32.0f;
    Color textColor;
    std::string alignment = "center";
    // A hidden item is neither drawn nor hit; a visible one catches presses even where it is transparent.
    bool visible = true;
    // Called when a press on the item is released on it; may change the layer.
    std::function<void()> onClick;

    // The rectangle in pixels on a screen of the given size.
    UiBox rectOn(float screenWidth, float screenHeight) const {
        return {anchors.x * screenWidth + offsets.x, anchors.y * screenHeight + offsets.y,
                anchors.width * screenWidth + offsets.width, anchors.height * screenHeight + offsets.height};
    }
};

}  // namespace pr

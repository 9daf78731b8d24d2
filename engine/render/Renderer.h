// What the window front end asks of a renderer, whatever graphics interface sits behind it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace pr {

class Font;
class SceneDrawList;
class UiDrawList;

class Renderer {
public:
    static constexpr float kMinSceneScale = 0.25f;

    virtual ~Renderer() = default;
    // Draws one frame into the current back buffer of WIDTH x HEIGHT pixels: the 3D view, then the UI over it.
    virtual void draw(const SceneDrawList& scene, const UiDrawList& ui, int width, int height) = 0;
    // The back buffer as RGBA rows from the top; false when it cannot be read.
    virtual bool readPixels(int width, int height, std::vector<std::uint8_t>& rgba) = 0;
    // The share of the window's width and height the 3D view is drawn at (kMinSceneScale..1), stretched to fill
    // it; the UI stays sharp. A renderer that cannot scale draws at full size.
    virtual void setSceneScale(float /*scale*/) {}
    // The font text quads are drawn with; null draws no text.
    virtual void setFont(std::shared_ptr<Font> font) = 0;
    // Has the driver build what frames draw with before the first one, so it does not wait for that; nothing by
    // default.
    virtual void warmUp() {}
    // Whether the last frame drawn left pictures out that are still being painted: frames must go on being drawn
    // until they are in.
    virtual bool painting() const { return false; }
    // Between frames, before anything has stepped since the last draw: paints more of what it left out, within the
    // painting budget. True while some of those pictures still lack pixels.
    virtual bool paintMore() { return false; }
};

}  // namespace pr

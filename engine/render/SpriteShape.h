// One shape of a procedural sprite, as a texture file describes it; SpriteRaster draws it.
//
// A texture .json may draw its picture: {"width": 64, "height": 64, "shapes": [...]}, at most 1024 pixels a side.
// Coordinates are texture pixels, x to the right and y down from the top-left corner; shapes are drawn in order,
// blended over each other on a transparent background. Every shape has "shape" (its kind, below) and may have
// "color" ("#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] in 0..1; white when left out), "softness" (pixels,
// default 0: a crisp edge antialiased over one pixel; more fades the shape out from that far inside its outline to
// the outline, for glows and shadows) and "erase" (true: the shape cuts its coverage, scaled by the colour's alpha,
// out of what is drawn below instead of painting).
//   {"shape": "roundRect", "rect": [x, y, w, h], "radius": r}   corners rounded by r (default 0; at most half a side)
//   {"shape": "circle", "center": [x, y], "radius": r}
//   {"shape": "ellipse", "center": [x, y], "radii": [rx, ry]}
//   {"shape": "ring", "center": [x, y], "radius": r, "thickness": t, "arc": [from, to]}   the band t wide inside the
//       circle of radius r; "arc" (optional) keeps the part from angle FROM to TO (degrees clockwise from the right,
//       FROM < TO <= FROM + 360), with round ends
//   {"shape": "polygon", "points": [[x, y], ...], "radius": r}   three or more corners, filled by the non-zero rule;
//       "radius" (optional) grows the outline by r with round corners
//   {"shape": "line", "from": [x, y], "to": [x, y], "width": w}   round ends
// Numbers lie within +-100000; a file has at most 1024 shapes and a polygon at most 10000 points, so that no drawing
// holds up the first frame for long. A bad shape is refused with a ContentError naming the member, e.g.
// "shapes[2].radius".
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"

namespace pr {

class AssetJson;

struct SpriteShape {
    enum class Kind { RoundRect, Circle, Ellipse, Ring, Polygon, Line };
    using Point = std::array<float, 2>;

    Kind kind = Kind::Circle;
    // roundRect: the corner and the size; circle, ellipse, ring: the centre; polygon: the corners; line: both ends.
    std::vector<Point> points;
    // Corner rounding (roundRect, polygon) or outer radius (circle, ring).
    float radius = 0;
    Point radii{};
    // A ring's band or a line's width.
    float thickness = 0;
    // A ring's kept part, degrees clockwise from the right.
    float arcFrom = 0, arcTo = 360;
    float softness = 0;
    Color color;
    bool erase = false;

    // Far above the largest drawing the game ships (241 shapes, polygons of 18 points).
    static constexpr std::size_t kMaxShapes = 1024;
    static constexpr std::size_t kMaxPoints = 10000;

    // Reads the shape J of IN's file, naming MEMBER (e.g. "shapes[2]") in errors; throws ContentError.
    static SpriteShape read(const AssetJson& in, const nlohmann::json& j, const std::string& member);
    // Reads IN's "shapes" list J; throws ContentError.
    static std::vector<SpriteShape> readAll(const AssetJson& in, const nlohmann::json& j);
};

}  // namespace pr

// Every shape is drawn over a band before the next band starts: each pixel still meets the shapes in their order.
#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace pr {

SpritePainter::SpritePainter(int width, int height, std::vector<SpriteShape> shapes)
    : raster_(width, height), shapes_(std::move(shapes)), finisher_(width, height, raster_.premultiplied()) {}

std::vector<SpriteShape> SpritePainter::scaled(std::vector<SpriteShape> shapes, float sx, float sy) {
    assert(sx > 0 && sy > 0 && "a picture is painted at a size above 0");
    if (sx == 1.0f && sy == 1.0f) return shapes;
    const float s = (sx + sy) * 0.5f;
    for (SpriteShape& shape : shapes) {
        // A round rectangle's second point is its size, which scales by axis like the corner.
        for (SpriteShape::Point& p : shape.points) p = {p[0] * sx, p[1] * sy};
        shape.radius *= s;
        shape.radii = {shape.radii[0] * sx, shape.radii[1] * sy};
        shape.thickness *= s;
        shape.softness *= s;
    }
    return shapes;
}

bool SpritePainter::step(int rows) {
    assert(rows > 0 && "a painting step covers at least one row");
    if (row_ < raster_.height()) {
        const int to = std::min(raster_.height(), row_ + rows);
        for (const SpriteShape& s : shapes_) raster_.draw(s, row_, to);
        row_ = to;
        return false;
    }
    return finisher_.step(rows);
}

}  // namespace pr

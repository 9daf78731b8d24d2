// Every shape is drawn over a band before the next band starts: each pixel still meets the shapes in their order.
#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace pr {

SpritePainter::SpritePainter(int width, int height, std::vector<SpriteShape> shapes)
    : raster_(width, height), shapes_(std::move(shapes)), finisher_(width, height, raster_.premultiplied()) {}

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

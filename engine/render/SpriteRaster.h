// Paints sprite shapes into an RGBA image with antialiased edges (the shapes and their file format: SpriteShape.h).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/SpriteShape.h"

namespace pr {

class SpriteRaster {
public:
    // A transparent image of WIDTH x HEIGHT pixels (both at least 1).
    SpriteRaster(int width, int height);

    // Blends SHAPE over what is drawn so far (or cuts it out, for an erasing shape).
    void draw(const SpriteShape& shape) { draw(shape, 0, height_); }
    // The same, on rows ROWFROM up to ROWTO only: drawing every row band in turn gives the same pixels.
    void draw(const SpriteShape& shape, int rowFrom, int rowTo);
    // RGBA8, straight alpha, rows from the top. Transparent pixels take the colour of the shapes nearby, so that
    // filtering and mipmaps do not darken the edges.
    std::vector<std::uint8_t> rgba() const;
    // Premultiplied RGBA floats, four per pixel, rows from the top.
    const std::vector<float>& premultiplied() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // WIDTH x HEIGHT pixels of SHAPES drawn in order.
    static std::vector<std::uint8_t> paint(int width, int height, const std::vector<SpriteShape>& shapes);

private:
    int width_, height_;
    std::vector<float> pixels_;
};

}  // namespace pr

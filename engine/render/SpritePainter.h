// Paints a sprite's shapes a band of rows at a time, so a picture too large for one frame's share is painted over
// several; the pixels come out the same as SpriteRaster::paint's.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/SpriteFinisher.h"
#include "engine/render/SpriteRaster.h"
#include "engine/render/SpriteShape.h"

namespace pr {

class SpritePainter {
public:
    // Rows a band holds unless asked otherwise: one row of the raster's blocks.
    static constexpr int kBandRows = 8;

    SpritePainter(int width, int height, std::vector<SpriteShape> shapes);

    // SHAPES drawn for a picture SX times as wide and SY times as high (both above 0): points scale by axis, lengths
    // (radii, widths, softness) by the mean of the two, so a picture painted smaller keeps its look.
    static std::vector<SpriteShape> scaled(std::vector<SpriteShape> shapes, float sx, float sy);
    SpritePainter(const SpritePainter&) = delete;
    SpritePainter& operator=(const SpritePainter&) = delete;

    // Paints (then finishes) up to ROWS more rows; true once the picture is whole.
    bool step(int rows = kBandRows);
    bool done() const { return finisher_.done(); }
    // The picture, once done; call once.
    std::vector<std::uint8_t> take() { return finisher_.take(); }

private:
    SpriteRaster raster_;
    std::vector<SpriteShape> shapes_;
    int row_ = 0;
    // Reads the raster's floats, so it is declared after it.
    SpriteFinisher finisher_;
};

}  // namespace pr

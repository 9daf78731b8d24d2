// A bleed pass reads only pixels known before it and writes only the others, so its rows may be done in any bands
// as long as each pass ends before the next begins.
#include "engine/render/SpriteFinisher.h"

#include <algorithm>
#include <cassert>

namespace pr {

namespace {
// Runs a picture through conversion, four bleed passes and a final fill, with stage_ and row_
// remembering the place between calls to step. Conversion writes straight colour to out_, marks
// visible pixels in known_ and gathers sum_. Each bleed pass spreads colour one pixel outwards,
// and the fill gives the rest the average from sum_. nextStage swaps the marks between passes.
float unit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(unit(v) * 255.0f + 0.5f);
}
}  // namespace

SpriteFinisher::SpriteFinisher(int width, int height, const std::vector<float>& premultiplied)
    : width_(width),
      height_(height),
      pixels_(premultiplied),
      out_(static_cast<std::size_t>(width) * height * 4, 0),
      known_(static_cast<std::size_t>(width) * height, 0) {
    assert(pixels_.size() == out_.size() && "the finisher needs the picture's four floats per pixel");
}

bool SpriteFinisher::step(int rows) {
    assert(rows > 0 && "a finishing step covers at least one row");
    if (done()) return true;
    // A band stops at the last row, so one call never spans two stages: 10 rows in steps of 8 go
    // 0-8, then 8-10.
    const int from = row_, to = std::min(height_, row_ + rows);
    if (stage_ == kConvert)
        convertRows(from, to);
    else if (stage_ < kFill)
        bleedRows(from, to);
    else
        fillRows(from, to);
    row_ = to;
    if (row_ == height_) nextStage();
    return done();
}

void SpriteFinisher::nextStage() {
    if (stage_ > kConvert && stage_ < kFill) known_.swap(next_);
    ++stage_;
    row_ = 0;
    // The new pass starts from all marks so far; after the swap next_ holds an older set, which
    // would lose pixels at the following swap.
    if (stage_ > kConvert && stage_ < kFill) next_ = known_;
    // A picture with nothing drawn has no average to fall back on.
    if (stage_ == kFill && sum_[3] <= 0) stage_ = kDone;
}

std::vector<std::uint8_t> SpriteFinisher::take() {
    assert(done() && "a picture is taken once it is finished");
    return std::move(out_);
}

void SpriteFinisher::convertRows(int from, int to) {
    for (std::size_t i = static_cast<std::size_t>(from) * width_; i < static_cast<std::size_t>(to) * width_; ++i) {
        const float* px = &pixels_[i * 4];
        out_[i * 4 + 3] = byte(px[3]);
        // Alpha that rounds to 0 leaves the pixel unknown, and also keeps the division below away
        // from zero.
        if (out_[i * 4 + 3] == 0) continue;
        known_[i] = 1;
        for (int k = 0; k < 3; ++k) out_[i * 4 + k] = byte(px[k] / px[3]);
        // Summing premultiplied values weights each colour by its alpha, so faint pixels count
        // less in the average.
        for (int k = 0; k < 4; ++k) sum_[k] += px[k];
    }
}

void SpriteFinisher::bleedRows(int from, int to) {
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
            if (known_[i]) continue;
            int n = 0, rgb[3] = {0, 0, 0};
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height_ - 1); ++ny) {
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width_ - 1); ++nx) {
                    const std::size_t j = static_cast<std::size_t>(ny) * width_ + nx;
                    if (!known_[j]) continue;
                    ++n;
                    for (int k = 0; k < 3; ++k) rgb[k] += out_[j * 4 + k];
                }
            }
            if (n == 0) continue;
            // Adding n / 2 rounds to nearest: a sum of 5 over 2 neighbours gives 3. Alpha stays 0.
            for (int k = 0; k < 3; ++k) out_[i * 4 + k] = static_cast<std::uint8_t>((rgb[k] + n / 2) / n);
            // Marked in next_, not known_, so later pixels of this pass do not pick up the new
            // colour.
            next_[i] = 1;
        }
    }
}

void SpriteFinisher::fillRows(int from, int to) {
    for (std::size_t i = static_cast<std::size_t>(from) * width_; i < static_cast<std::size_t>(to) * width_; ++i)
        if (!known_[i])
            for (int k = 0; k < 3; ++k) out_[i * 4 + k] = byte(sum_[k] / sum_[3]);
}

}  // namespace pr

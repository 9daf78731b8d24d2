// Turns a painted sprite's premultiplied floats into RGBA8 whose transparent pixels take the colour of the shapes
// nearby, a band of rows at a time, so a picture can be finished over several frames.
#pragma once

#include <cstdint>
#include <vector>

namespace pr {

class SpriteFinisher {
public:
    // PREMULTIPLIED holds WIDTH x HEIGHT RGBA floats and must outlive the finisher, unchanged.
    SpriteFinisher(int width, int height, const std::vector<float>& premultiplied);

    // Finishes up to ROWS more rows (at least 1) of the current stage; true once the picture is whole.
    bool step(int rows);
    bool done() const { return stage_ == kDone; }
    // The finished picture (straight alpha, rows from the top); call once, when done.
    std::vector<std::uint8_t> take();

private:
    // Straight colour and alpha, then the bleed passes, then the picture's average for what is still unknown.
    static constexpr int kConvert = 0;
    static constexpr int kFill = 5;
    static constexpr int kDone = 6;

    void convertRows(int from, int to);
    void bleedRows(int from, int to);
    void fillRows(int from, int to);
    // Moves to the next stage once this one covered every row.
    void nextStage();

    int width_, height_;
    const std::vector<float>& pixels_;
    std::vector<std::uint8_t> out_, known_, next_;
    float sum_[4] = {0, 0, 0, 0};
    int stage_ = kConvert, row_ = 0;
};

}  // namespace pr

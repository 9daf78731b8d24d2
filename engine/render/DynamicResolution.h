// Picks the scale the 3D view is drawn at so frames keep within a time budget: a step down after a run of frames
// over the budget, a step up after a longer run of frames so far under it that the larger picture would still fit.
#pragma once

namespace pr {

class DynamicResolution {
public:
    struct Settings {
        // Milliseconds a frame may take.
        double budgetMs = 7.0;
        float minScale = 0.6f;
        float maxScale = 1.0f;
        float step = 0.1f;
        // Frames in a row over the budget before stepping down, and under the step-up mark before stepping up.
        int framesToLower = 20;
        int framesToRaise = 90;
    };

    DynamicResolution() = default;
    explicit DynamicResolution(const Settings& settings);

    // Takes one frame's time in milliseconds and returns the scale for the next frame.
    float update(double frameMs);
    float scale() const { return scale_; }
    // Starts over at the largest scale.
    void reset();

private:
    // A frame this short at the current scale would still fit the budget one step up (the time grows with pixels).
    double raiseMark() const;

    Settings s_;
    float scale_ = 1.0f;
    int over_ = 0, under_ = 0;
};

}  // namespace pr

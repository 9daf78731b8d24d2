// An offscreen picture the 3D view is drawn into at less than the window's size, then stretched onto the window.
#pragma once

#include "engine/gl/GlApi.h"

namespace pr {

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;
    ~GlSceneTarget();

    // Makes it WIDTH x HEIGHT (kept while the size stays) and draws go to it; false when GL refuses the target.
    bool bind(int width, int height);
    // Stretches the picture over the window's WIDTH x HEIGHT, smoothed, and draws go to the window again.
    void showOn(int width, int height);

private:
    void release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace pr

// A banner's size in density-independent units; a smart banner spans the screen's width.
#pragma once

namespace pr {

struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static AdSize banner() { return {320, 50, false}; }
    static AdSize mediumRectangle() { return {300, 250, false}; }
    static AdSize smartBanner() { return {0, 50, true}; }
};

}  // namespace pr

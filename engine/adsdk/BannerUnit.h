// A banner of the SDK: shown at an anchor with its size; visible by itself once loaded unless hidden.
#pragma once

#include "engine/adsdk/AdSize.h"
#include "engine/adsdk/AdUnit.h"

namespace pr {

class BannerUnit : public AdUnit {
public:
    virtual void hide() = 0;
    // ANCHOR uses the SDK's numbering: top 0, bottom 1, top left 2, top right 3, bottom left 4, bottom right 5,
    // centre 6.
    virtual void setPosition(int anchor) = 0;
    virtual int position() const = 0;
    virtual AdSize size() const = 0;
    // On-screen size in pixels: density-independent units x dpi / 160 (a smart banner: the screen's width).
    virtual float widthInPixels() const = 0;
    virtual float heightInPixels() const = 0;
    virtual bool visible() const = 0;
};

}  // namespace pr

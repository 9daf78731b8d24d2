// The layer above every canvas, for full-screen and banner ads: drawn last, and first to catch a press.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/OverlayItem.h"

namespace pr {

class OverlayLayer {
public:
    // Puts ITEM over the others; an item with the same id is removed first, so ids stay unique.
    void add(OverlayItem item);
    // False when no item has ID.
    bool remove(const std::string& id);
    void clear() { items_.clear(); }
    // The item with ID, or null; the pointer is good until the layer next changes.
    OverlayItem* find(const std::string& id);

    // In draw order: the last one is on top.
    const std::vector<OverlayItem>& items() const { return items_; }
    // The topmost visible item whose rectangle holds the pixel (X, Y) on a screen of the given size, or null.
    const OverlayItem* hit(float x, float y, float screenWidth, float screenHeight) const;
    // Calls the click callback of item ID, if it is still there; the callback may add, remove or clear items.
    void click(const std::string& id);

private:
    std::vector<OverlayItem> items_;
};

}  // namespace pr

// Callbacks run from a copy, so one that removes its own item does not destroy itself while running.
#include "engine/ui/OverlayLayer.h"

#include <algorithm>

namespace pr {

// Keeps the overlay's items in one vector whose order is both draw order and, read backwards, hit
// order. Adding an item with an existing id therefore also moves it to the top. Any change to the
// vector can move the items, so pointers from find() and hit() are for immediate use.
void OverlayLayer::add(OverlayItem item) {
    remove(item.id);
    items_.push_back(std::move(item));
}

bool OverlayLayer::remove(const std::string& id) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const OverlayItem& i) { return i.id == id; });
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

OverlayItem* OverlayLayer::find(const std::string& id) {
    for (OverlayItem& i : items_)
        if (i.id == id) return &i;
    return nullptr;
}

const OverlayItem* OverlayLayer::hit(float x, float y, float screenWidth, float screenHeight) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->visible) continue;
        UiBox r = it->rectOn(screenWidth, screenHeight);
        // The left and lower edges count as inside and the right and upper ones do not, so two
        // touching items never share a pixel.
        if (x >= r.x && x < r.xMax() && y >= r.y && y < r.yMax()) return &*it;
    }
    return nullptr;
}

void OverlayLayer::click(const std::string& id) {
    OverlayItem* item = find(id);
    if (!item || !item->onClick) return;
    std::function<void()> callback = item->onClick;
    callback();
}

}  // namespace pr

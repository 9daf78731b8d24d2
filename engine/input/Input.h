// Keys and pointer for one frame: what went down this frame; events arrive between frames.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace pr {

// Key codes: digits and letters are their lower-case character codes; the rest are named here.
namespace Key {
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int F11 = 292;
}  // namespace Key

class Input {
public:
    // A key press that the next frame sees as "went down this frame".
    void queueKeyDown(int code) { queued_.push_back(code); }
    bool keyDown(int code) const { return down_.count(code) != 0; }
    // Called by the engine at the start of each frame.
    void beginFrame() {
        down_.clear();
        down_.insert(queued_.begin(), queued_.end());
        queued_.clear();
    }

    // "8", "a", "Space", "Escape", "Return", "F11"; -1 for an unknown name.
    static int parseKeyName(const std::string& name);

private:
    std::vector<int> queued_;
    std::set<int> down_;
};

}  // namespace pr

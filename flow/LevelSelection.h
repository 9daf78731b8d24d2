// The level selection screen: one button per level, padlocks on the locked ones, and its reset options.
#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"

namespace pr {

class LevelSelection : public Behaviour {
public:
    // Clears the whole settings store when the screen starts.
    bool Reset = false;
    // Unlocks every level but the last when the screen starts (ignored when Reset is set).
    bool UnlockAll = false;
    // Button of level 1, 2, ...; each has a child "lock" with an image.
    std::vector<Ref<Button>> levels;
    std::shared_ptr<Texture> lockSprite;
    // Use multipleLockSprite[i] for button i instead of lockSprite.
    bool multipleLocks = false;
    std::vector<std::shared_ptr<Texture>> multipleLockSprite;

    void onFirstFrame() override;

    void btnSelectLevel(int levelNum);
    void btn_back();

private:
    void applyOptions();
    void lockButtons();
    std::shared_ptr<Texture> padlockFor(int i) const;
};

}  // namespace pr

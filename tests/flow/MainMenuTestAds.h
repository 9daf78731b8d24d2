// A stand-in ads facade for the menu tests: makes itself the instance and counts banner requests.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace pr::test {

class MainMenuTestAds : public Behaviour {
public:
    static Ref<MainMenuTestAds> instance;
    static int banners;
    static int created;

    void onCreate() override;
    void onFirstFrame() override;
    void RequestBanner();
};

}  // namespace pr::test

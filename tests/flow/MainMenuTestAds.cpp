// The stand-in ads facade, registered under the names the menu looks for.
#include "tests/flow/MainMenuTestAds.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"

namespace pr::test {

Ref<MainMenuTestAds> MainMenuTestAds::instance;
int MainMenuTestAds::banners = 0;
int MainMenuTestAds::created = 0;

void MainMenuTestAds::onCreate() {
    instance = this;
    ++created;
}

void MainMenuTestAds::onFirstFrame() {
    // Like the real facade: one ads object for the whole process.
    Engine::get().keepAcrossScenes(&object());
}

void MainMenuTestAds::RequestBanner() {
    ++banners;
}

}  // namespace pr::test

using pr::test::MainMenuTestAds;
PR_REGISTER(MainMenuTestAds) {
    c.staticField("instance", &MainMenuTestAds::instance).op("RequestBanner", &MainMenuTestAds::RequestBanner);
}

// What the program tells its page: the status object tests and tools read (window.pendulumRush), and the end.
#pragma once

#include <string>

namespace pr {

struct PageStatus {
    long frames = 0;
    std::string scene;
    std::string summary;
    bool readOnly = false;
    bool memoryOnly = false;
    // performance.now() when the first frame was shown; 0 before.
    double firstFrameAt = 0;
    double frameMs = 0;
};

class WebPage {
public:
    // Whether there is a page at all (not under node).
    static bool present();
    // Why the page keeps no IndexedDB copy, so progress lasts for this visit only (web/pre.js found out); empty
    // when progress is saved.
    static std::string memoryOnlyWhy();
    static void publish(const PageStatus& status);
    // The session is over: the page says so (STATUS 0) or shows why it could not go on.
    static void showEnded(int status);
    static void showError(const std::string& text);
};

}  // namespace pr

// Platform information and services behind one interface; every field can be overridden for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pr {

enum class PlatformKind { Android, IOS, Other };
// Internet reachability as the phone reports it.
enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

class Platform {
public:
    // Fills the fields from this machine: "other" kind, SystemFacts' system line and memory, 96 dpi. The app id and
    // the version stay empty until the program sets them.
    Platform();
    virtual ~Platform() = default;

    const std::string& appId() const { return appId_; }
    const std::string& version() const { return version_; }
    PlatformKind kind() const { return kind_; }
    const std::string& osDescription() const { return os_; }
    int systemMemoryMB() const { return memoryMB_; }
    float screenDpi() const { return dpi_; }
    Reachability reachability() const { return reach_; }

    void setAppId(std::string v) { appId_ = std::move(v); }
    void setVersion(std::string v) { version_ = std::move(v); }
    void setKind(PlatformKind k) { kind_ = k; }
    void setOsDescription(std::string v) { os_ = std::move(v); }
    void setSystemMemoryMB(int v) { memoryMB_ = v; }
    void setScreenDpi(float v) { dpi_ = v; }
    void setReachability(Reachability r) { reach_ = r; }

    // http and https only, no control characters or spaces, at most 2048 bytes; else logged and refused.
    static bool isOpenableUrl(const std::string& url);
    // Opens URL in the player's browser (LinkOpener: xdg-open on a desktop, never through a shell).
    virtual bool openUrl(const std::string& url);
    // Tests replace the launcher; the URL has already passed the checks when it is called.
    void setUrlLauncher(std::function<bool(const std::string&)> launcher) { launcher_ = std::move(launcher); }
    const std::vector<std::string>& openedUrls() const { return opened_; }

    virtual void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void clearQuit() { quitRequested_ = false; }

    // "Android", "iOS", "other" and back; false for an unknown text.
    static const char* kindName(PlatformKind k);
    static bool parseKind(const std::string& text, PlatformKind& out);

private:
    std::string appId_;
    std::string version_;
    PlatformKind kind_ = PlatformKind::Other;
    std::string os_;
    int memoryMB_ = 0;
    float dpi_ = 96.0f;
    Reachability reach_ = Reachability::ViaLocalArea;
    std::function<bool(const std::string&)> launcher_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
};

}  // namespace pr

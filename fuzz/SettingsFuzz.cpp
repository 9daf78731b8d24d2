// Feeds the settings file reader any bytes as DIR/settings.json; what it takes must save and read back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace fs = std::filesystem;

namespace {
// The keys the harness writes to make the store save: a marker set then removed, and one left set.
constexpr const char* kMarker = "fuzz.marker";
constexpr const char* kSaved = "fuzz.saved";

const fs::path& folder() {
    static const fs::path dir = [] {
        pr::Log::setEchoStderr(false);
        pr::Log::setCapture(false);
        fs::path d = fs::temp_directory_path() / ("pr-fuzz-settings-" + std::to_string(::getpid()));
        fs::create_directories(d);
        // Gone when the run ends; a crashed run leaves it behind for a look.
        static const fs::path made = d;
        std::atexit([] { fs::remove_all(made); });
        return d;
    }();
    return dir;
}

// Empties the folder, so files set aside by one input are not there for the next.
void clearFolder(const fs::path& dir) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = folder();
    clearFolder(dir);
    {
        std::ofstream out(dir / "settings.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    pr::SettingsStore store(dir);
    if (store.values().empty()) return 0;
    // A file that was taken whole is saved again; reading the saved file gives the same values, but for the keys
    // the harness itself sets or removes (an input may hold them too).
    const auto values = store.values();
    store.setInt(kMarker, 1);
    store.remove(kMarker);
    store.setString(kSaved, "yes");
    if (!store.flush()) std::abort();
    pr::SettingsStore again(dir);
    auto reread = again.values();
    auto expected = values;
    for (const char* key : {kMarker, kSaved}) {
        reread.erase(key);
        expected.erase(key);
    }
    if (reread.size() != expected.size()) std::abort();
    for (const auto& [key, v] : expected) {
        auto it = reread.find(key);
        if (it == reread.end()) std::abort();
        // NaN never equals itself; both sides holding a NaN float is the same value.
        const auto* a = std::get_if<float>(&v);
        const auto* b = std::get_if<float>(&it->second);
        if (a && b && *a != *a && *b != *b) continue;
        if (!(it->second == v)) std::abort();
    }
    return 0;
}

// Feeds the scene and template readers any text: as a scene file loaded by the engine, then as a template file
// loaded and checked by a fresh asset store. The assets they may name are the game's own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineClasses.h"
#include "engine/Log.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneBuilder.h"

namespace fs = std::filesystem;
using namespace pr;

namespace {
void writeFile(const fs::path& file, const char* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary);
    out.write(data, static_cast<std::streamsize>(size));
}

// A content folder of its own: the game content's folders linked in, a build list of the one scene "Fuzz".
fs::path makeContent() {
    const fs::path root = fs::temp_directory_path() / ("pr-fuzz-scene-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "incoming");
    for (const char* folder : {"materials", "templates", "textures", "clips", "audio"})
        fs::create_directory_symlink(fs::path(PR_FUZZ_ASSETS) / folder, root / folder);
    const std::string build = R"({"scenes": ["Fuzz"]})";
    writeFile(root / "build.json", build.data(), build.size());
    // Gone when the run ends; a crashed run leaves it behind for a look.
    static const fs::path made = root;
    std::atexit([] { fs::remove_all(made); });
    return root;
}

Engine& engine() {
    static Engine* e = [] {
        Log::setEchoStderr(false);
        Log::setCapture(false);
        EngineOptions o;
        o.assetRoot = makeContent();
        return new Engine(o);
    }();
    return *e;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine& eng = engine();
    const fs::path& root = eng.assets().root();
    const char* text = reinterpret_cast<const char*>(data);
    writeFile(root / "scenes/Fuzz.json", text, size);
    std::string error;
    eng.loadSceneNow("Fuzz", &error);

    writeFile(root / "incoming/Fuzz.json", text, size);
    AssetStore store(root);
    registerEngineAssetKinds(store);
    store.checkTemplate = [&](const ObjectTemplate& t) {
        SceneBuilder trial(eng.world(), store, ClassRegistry::global());
        trial.buildTemplate(t);
    };
    try {
        store.loadTemplate("incoming/Fuzz");
    } catch (const ContentError&) {
    }
    return 0;
}

// Textures are keyed by address and swept when unused, so a freed texture's copy goes with the next sweep.
#include "engine/gl/GlTextureCache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

#include "engine/ThreadStarter.h"
#include "engine/render/Texture.h"

namespace pr {

namespace {
// Textures painted at once, at most: each painter holds a whole picture in floats while it works.
constexpr std::size_t kMaxPainters = 4;
}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [_, e] : entries_) glDeleteTextures(1, &e.id);
}

GLuint GlTextureCache::get(const Texture& tex) {
    Entry& e = entries_[&tex];
    e.used = true;
    if (e.id && e.revision == tex.revision()) return e.id;
    const auto& px = tex.pixels();
    const int w = tex.paintWidth(), h = tex.paintHeight();
    if (w <= 0 || h <= 0 || px.size() < static_cast<std::size_t>(w) * h * 4) return 0;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps_ ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.revision = tex.revision();
    dropped_ += tex.dropPixels();
    return e.id;
}

bool GlTextureCache::holds(const Texture& tex) const {
    auto it = entries_.find(&tex);
    return it != entries_.end() && it->second.id && it->second.revision == tex.revision();
}

std::size_t GlTextureCache::takeDroppedBytes() {
    return std::exchange(dropped_, 0);
}

void GlTextureCache::preparePixels(const std::vector<const Texture*>& textures) {
    std::vector<const Texture*> todo;
    for (const Texture* t : textures)
        if (t && !t->pixelsMade() && std::find(todo.begin(), todo.end(), t) == todo.end()) todo.push_back(t);
    if (todo.size() < 2) return;
    // A few workers take the textures in turn, each made by one of them; joining them hands the pixels back here.
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < todo.size(); i = next++) todo[i]->pixels();
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::min<std::size_t>({todo.size(), cores, kMaxPainters});
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < count; ++i) {
        // Without more threads this one paints the rest.
        std::thread t = ThreadStarter::tryStart("the textures are painted on the main thread", worker);
        if (!t.joinable()) break;
        workers.push_back(std::move(t));
    }
    worker();
    for (auto& w : workers) w.join();
#if defined(__GLIBC__)
    // Painting scratch memory goes back to the system rather than staying in the workers' heaps.
    malloc_trim(0);
#endif
}

void GlTextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace pr

// One buffer upload per kind of thing per frame; batches then draw slices of it.
#include "engine/gl/GlRenderer.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/gl/GlShaderSources.h"
#include "engine/render/Font.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawList.h"

namespace pr {

namespace {
// Unused GPU copies are swept this often (frames).
constexpr std::size_t kSweepEvery = 300;
// Dropped picture bytes after which the heap is trimmed.
constexpr std::size_t kTrimAfter = 256 * 1024;
// The sky's grid: fine enough that the sun's glow stays round.
constexpr int kSkyCellsX = 16;
constexpr int kSkyCellsY = 12;
// Corners round a blob shadow.
constexpr int kBlobSegments = 12;

void uniform3(GLint loc, const Vec3& v) {
    glUniform3f(loc, v.x, v.y, v.z);
}
void uniformRgb(GLint loc, const Color& c) {
    glUniform3f(loc, c.r, c.g, c.b);
}
const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Fresh storage each time, bound for the draw that follows; draws already made keep the data they were given.
template <class T>
void stream(GLuint buffer, const std::vector<T>& items) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_STREAM_DRAW);
}
}  // namespace

GlRenderer::~GlRenderer() {
    GLuint arrays[] = {emptyVao_, blobVao_, particleVao_, uiVao_};
    glDeleteVertexArrays(4, arrays);
    GLuint buffers[] = {blobBuffer_, particleBuffer_, uiBuffer_};
    glDeleteBuffers(3, buffers);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
}

bool GlRenderer::init(std::string& error) {
    if (!lit_.build(glsl::kLitVertex, glsl::kLitFragment, error) ||
        !litTextured_.build(glsl::kLitVertex, glsl::kLitTexturedFragment, error) ||
        !sky_.build(glsl::kSkyVertex, glsl::kSkyFragment, error) ||
        !blob_.build(glsl::kBlobVertex, glsl::kBlobFragment, error) ||
        !particle_.build(glsl::kParticleVertex, glsl::kParticleFragment, error) ||
        !ui_.build(glsl::kUiVertex, glsl::kUiFragment, error) ||
        !uiPlain_.build(glsl::kUiVertex, glsl::kUiPlainFragment, error))
        return false;
    // Every program is built: the driver may free what compiling needs (it loads it again if ever asked).
    glReleaseShaderCompiler();
    glGenVertexArrays(1, &emptyVao_);

    makeArray(blobVao_, blobBuffer_, sizeof(BlobInstance), true,
              {{0, 3, offsetof(BlobInstance, center)},
               {1, 3, offsetof(BlobInstance, halfX)},
               {2, 3, offsetof(BlobInstance, halfZ)},
               {3, 1, offsetof(BlobInstance, opacity)}});
    makeArray(particleVao_, particleBuffer_, sizeof(ParticleInstance), true,
              {{0, 3, offsetof(ParticleInstance, position)},
               {1, 1, offsetof(ParticleInstance, size)},
               {2, 4, offsetof(ParticleInstance, color)}});
    makeArray(uiVao_, uiBuffer_, sizeof(UiVertex), false,
              {{0, 2, offsetof(UiVertex, x)},
               {1, 2, offsetof(UiVertex, u)},
               {2, 4, offsetof(UiVertex, r)},
               {3, 1, offsetof(UiVertex, mode)}});
    glBindVertexArray(0);
    return true;
}

void GlRenderer::makeArray(GLuint& vao, GLuint& buffer, std::size_t stride, bool perInstance,
                           std::initializer_list<Attribute> attributes) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (const Attribute& a : attributes) {
        glVertexAttribPointer(a.location, a.floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              byteOffset(a.offset));
        glEnableVertexAttribArray(a.location);
        if (perInstance) glVertexAttribDivisor(a.location, 1);
    }
}

void GlRenderer::setFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    fontTexture_ = 0;
}

GLuint GlRenderer::fontTexture() {
    if (fontTexture_ || !font_) return fontTexture_;
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->atlasWidth(), font_->atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_->atlas().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return fontTexture_;
}

void GlRenderer::warmUp() {
    // Mesa builds a program's machine code at its first draw, for that draw's state; one throwaway draw per program
    // in the state its frames use, into one pixel cleared after, does that now.
    GLuint tex[2] = {0, 0};
    glGenTextures(2, tex);
    const std::uint8_t texel[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, tex[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, i ? GL_R8 : GL_RGBA8, 1, 1, 0, i ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glViewport(0, 0, 1, 1);
    glDisable(GL_SCISSOR_TEST);
    // The UI: pictures and glyphs, blended.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GlShader* sh : {&uiPlain_, &ui_}) {
        sh->use();
        glUniformMatrix4fv(sh->uniform("uProjection"), 1, GL_FALSE, Mat4::ortho(1.0f, 1.0f).m);
        glUniform1i(sh->uniform("uPictures"), 0);
        glUniform1i(sh->uniform("uGlyphs"), 1);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, tex[1]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex[0]);
    const UiVertex a{0, 0, 0, 0, 1, 1, 1, 1, 1}, b{1, 0, 1, 0, 1, 1, 1, 1, 1}, d{1, 1, 1, 1, 1, 1, 1, 1, 1},
        e{0, 1, 0, 1, 1, 1, 1, 1, 1};
    glBindVertexArray(uiVao_);
    stream(uiBuffer_, std::vector<UiVertex>{a, b, d, a, d, e});
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // Large plain quads have a program of their own.
    uiPlain_.use();
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // A picture drawn from a texture of its own has mipmaps, and its sides need not be powers of two.
    GLuint own = 0;
    glGenTextures(1, &own);
    glBindTexture(GL_TEXTURE_2D, own);
    const std::vector<std::uint8_t> texels(3 * 3 * 4, 255);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ui_.use();
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDeleteTextures(1, &own);
    // The sky, unblended and untested.
    glDisable(GL_BLEND);
    sky_.use();
    glUniform2i(sky_.uniform("uCells"), 1, 1);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindVertexArray(0);
    glDeleteTextures(2, tex);
}

void GlRenderer::draw(const SceneDrawList& scene, const UiDrawList& ui, int width, int height) {
    const SceneView& v = scene.view();
    // Pictures seen for the first time (a scene's first frame) are made together rather than one after another.
    pending_.clear();
    for (const UiQuad& q : ui.quads())
        if (q.texture) pending_.push_back(q.texture);
    if (budget_) {
        // This frame's share paints what it can; new pictures wait until all of them are painted, then go in
        // together, so the atlas grows once and never has to make again pictures it dropped.
        lacking_.clear();
        for (const Texture* t : pending_)
            if (!atlas_.holds(*t) && !uiPictures_.holds(*t)) lacking_.push_back(t);
        for (const MeshBatch& b : scene.batches())
            if (b.texture && !textures_.holds(*b.texture)) lacking_.push_back(b.texture.get());
        painting_ = !budget_->paint(lacking_);
        std::erase_if(pending_, [&](const Texture* t) { return !ready(*t); });
    }
    // The atlas grows or starts over before anything is placed and takes in its new pictures; then only pictures the
    // GPU lacks need pixels.
    atlas_.beginFrame(pending_);
    std::erase_if(pending_, [&](const Texture* t) { return atlas_.holds(*t) || uiPictures_.holds(*t); });
    for (const MeshBatch& b : scene.batches())
        if (b.texture && !textures_.holds(*b.texture) && (!budget_ || ready(*b.texture)))
            pending_.push_back(b.texture.get());
    GlTextureCache::preparePixels(pending_);
    // The 3D view goes offscreen at the scene scale, then is stretched over the window under the UI.
    const int sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * sceneScale_)));
    const int sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * sceneScale_)));
    const bool offscreen = (sceneW != width || sceneH != height) && target_.bind(sceneW, sceneH);
    if (offscreen)
        glViewport(0, 0, sceneW, sceneH);
    else
        glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(v.background.r, v.background.g, v.background.b, 1.0f);
    glDepthMask(GL_TRUE);
    // With a camera the sky fills every pixel the meshes leave, so only depth needs clearing under it.
    glClear(v.sky && v.hasCamera ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    if (v.hasCamera) {
        Mat4 viewProj = v.projection * v.view;
        for (GlShader* sh : {&lit_, &litTextured_}) setLitUniforms(*sh, v, viewProj.m, sh == &litTextured_);
        drawMeshes(scene, false);
        // A software renderer's threads start filling the solid meshes now, while this thread sends the rest.
        glFlush();
        // After the solid meshes, at the far plane: only the pixels they left uncovered are coloured.
        if (v.sky) drawSky(v, true);
        drawBlobs(scene, viewProj.m);
        drawMeshes(scene, true);
        drawParticles(scene, v, viewProj.m);
    } else if (v.sky) {
        drawSky(v, false);
    }
    if (offscreen) {
        target_.showOn(width, height);
        glViewport(0, 0, width, height);
    }
    drawUi(ui, width, height);
    glBindVertexArray(0);
    // Pixels dropped after upload go back to the system rather than staying in the heap.
    dropped_ += atlas_.takeDroppedBytes() + textures_.takeDroppedBytes() + uiPictures_.takeDroppedBytes();
    if (dropped_ >= kTrimAfter) {
        dropped_ = 0;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
    if (++frames_ % kSweepEvery == 0) {
        meshes_.sweep();
        textures_.sweep();
    }
    // The last screen's large pictures go as soon as the atlas would give back their room.
    if (frames_ % UiAtlasPacker::kIdleFrames == 0) uiPictures_.sweep();
}

bool GlRenderer::paintMore() {
    if (!budget_ || !painting_) return false;
    // What is painted now goes in at the next frame drawn, which still counts as painting until then.
    return !budget_->paint(lacking_);
}

void GlRenderer::setPaintBudget(double ms) {
    budget_ = ms > 0 ? std::make_unique<PaintBudget>(ms) : nullptr;
    painting_ = false;
}

bool GlRenderer::ready(const Texture& tex) const {
    return atlas_.holds(tex) || textures_.holds(tex) || uiPictures_.holds(tex) || (!painting_ && tex.pixelsMade());
}

void GlRenderer::drawSky(const SceneView& v, bool behindMeshes) {
    if (behindMeshes) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    sky_.use();
    uniform3(sky_.uniform("uRight"), v.right);
    uniform3(sky_.uniform("uUp"), v.up);
    uniform3(sky_.uniform("uForward"), v.forward);
    glUniform2f(sky_.uniform("uTanHalf"), v.tanHalfX, v.tanHalfY);
    uniformRgb(sky_.uniform("uZenith"), v.skyZenith);
    uniformRgb(sky_.uniform("uHorizon"), v.skyHorizon);
    glUniform4f(sky_.uniform("uTint"), v.skyTint.r, v.skyTint.g, v.skyTint.b, v.skyTint.a);
    uniform3(sky_.uniform("uToLight"), v.toLight);
    glUniform2i(sky_.uniform("uCells"), kSkyCellsX, kSkyCellsY);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, kSkyCellsX * kSkyCellsY * 6);
}

void GlRenderer::setLitUniforms(GlShader& sh, const SceneView& v, const float* viewProj, bool textured) {
    sh.use();
    glUniformMatrix4fv(sh.uniform("uViewProj"), 1, GL_FALSE, viewProj);
    uniform3(sh.uniform("uEye"), v.eye);
    uniform3(sh.uniform("uToLight"), v.toLight);
    uniformRgb(sh.uniform("uLightColor"), v.lightColor);
    uniformRgb(sh.uniform("uAmbientSky"), v.ambientSky);
    uniformRgb(sh.uniform("uAmbientGround"), v.ambientGround);
    uniformRgb(sh.uniform("uFogColor"), v.fogColor);
    glUniform2f(sh.uniform("uFogRange"), v.fogStart, v.fogEnd);
    glUniform1i(sh.uniform("uFogOn"), v.fog ? 1 : 0);
    glUniform1i(sh.uniform("uTextured"), textured ? 1 : 0);
    glUniform1i(sh.uniform("uTexture"), 0);
}

void GlRenderer::drawMeshes(const SceneDrawList& scene, bool transparent) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    // Meshes are closed and wound outward; the view's change of handedness makes their fronts clockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glActiveTexture(GL_TEXTURE0);
    GlShader* current = nullptr;
    for (std::size_t i = 0; i < scene.batches().size(); ++i) {
        const MeshBatch& b = scene.batches()[i];
        if (b.transparent != transparent) continue;
        // A mesh whose picture is still being painted is left out rather than drawn without it.
        if (budget_ && b.texture && !ready(*b.texture)) continue;
        const auto& e = meshes_.get(b.mesh);
        GLuint tex = b.texture ? textures_.get(*b.texture) : 0;
        GlShader* program = tex ? &litTextured_ : &lit_;
        if (program != current) program->use();
        current = program;
        if (tex) glBindTexture(GL_TEXTURE_2D, tex);
        glBindVertexArray(e.vao);
        stream(e.instances, b.instances);
        glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, e.indexType, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
    }
    glDisable(GL_CULL_FACE);
}

void GlRenderer::drawBlobs(const SceneDrawList& scene, const float* viewProj) {
    const auto& blobs = scene.blobs();
    if (blobs.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Lifted towards the camera so the patch never fights the road it lies on.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -4.0f);
    blob_.use();
    glUniformMatrix4fv(blob_.uniform("uViewProj"), 1, GL_FALSE, viewProj);
    glBindVertexArray(blobVao_);
    stream(blobBuffer_, blobs);
    glUniform1i(blob_.uniform("uSegments"), kBlobSegments);
    glDrawArraysInstanced(GL_TRIANGLES, 0, kBlobSegments * 3, static_cast<GLsizei>(blobs.size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::drawParticles(const SceneDrawList& scene, const SceneView& v, const float* viewProj) {
    const auto& ps = scene.particles();
    if (ps.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    particle_.use();
    glUniformMatrix4fv(particle_.uniform("uViewProj"), 1, GL_FALSE, viewProj);
    uniform3(particle_.uniform("uRight"), v.right);
    uniform3(particle_.uniform("uUp"), v.up);
    glBindVertexArray(particleVao_);
    stream(particleBuffer_, ps);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(ps.size()));
}

void GlRenderer::drawUi(const UiDrawList& ui, int width, int height) {
    const auto& quads = ui.quads();
    if (quads.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    uiVertices_.clear();
    uiRuns_.clear();
    for (const UiQuad& q : quads) {
        const Color& c = q.color;
        float mode = 0, u0 = q.u0, v0 = q.v0, u1 = q.u1, v1 = q.v1;
        const Texture* own = nullptr;
        if (q.glyph) {
            mode = fontTexture() ? 2.0f : -1.0f;
        } else if (q.texture) {
            // A picture still being painted is left out, never drawn half made or painted on the spot.
            if (budget_ && !ready(*q.texture)) continue;
            mode = 1;
            GlUiAtlas::Place p;
            if (atlas_.place(*q.texture, p)) {
                u0 = p.u0 + q.u0 * (p.u1 - p.u0), u1 = p.u0 + q.u1 * (p.u1 - p.u0);
                v0 = p.v0 + q.v0 * (p.v1 - p.v0), v1 = p.v0 + q.v1 * (p.v1 - p.v0);
            } else {
                // Its corners at texel centres, as in the atlas, so it looks the same wherever it is kept.
                own = q.texture;
                const float w = static_cast<float>(std::max(1, own->paintWidth())),
                            h = static_cast<float>(std::max(1, own->paintHeight()));
                u0 = (0.5f + q.u0 * (w - 1)) / w, u1 = (0.5f + q.u1 * (w - 1)) / w;
                v0 = (0.5f + q.v0 * (h - 1)) / h, v1 = (0.5f + q.v1 * (h - 1)) / h;
            }
        }
        // A glyph without a font is left out.
        if (mode < 0) continue;
        uiRuns_.add(static_cast<int>(mode), std::fabs((q.x1 - q.x0) * (q.y1 - q.y0)), own);
        UiVertex a{q.x0, q.y0, u0, v0, c.r, c.g, c.b, c.a, mode}, b{q.x1, q.y0, u1, v0, c.r, c.g, c.b, c.a, mode},
            d{q.x1, q.y1, u1, v1, c.r, c.g, c.b, c.a, mode}, e{q.x0, q.y1, u0, v1, c.r, c.g, c.b, c.a, mode};
        uiVertices_.insert(uiVertices_.end(), {a, b, d, a, d, e});
    }
    if (uiVertices_.empty()) return;
    uiProjection_ = Mat4::ortho(static_cast<float>(width), static_cast<float>(height));
    for (bool& set : uiProjected_) set = false;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture());
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    stream(uiBuffer_, uiVertices_);
    // Runs of quads that read the atlas are one draw; a picture too large for it is drawn on its own.
    // No texture is known to be bound at the start: the scene's draws bound their own.
    GLuint bound = 0;
    bool boundYet = false;
    const GlShader* current = nullptr;
    for (const GlUiRuns::Run& run : uiRuns_.runs()) {
        GlShader& program = uiProgram(run.program);
        if (&program != current) program.use();
        current = &program;
        GLuint tex = run.own ? uiPictures_.get(*run.own) : atlas_.texture();
        const bool readsPictures = run.program == GlUiRuns::Program::any;
        if (readsPictures && (!boundYet || tex != bound)) {
            glBindTexture(GL_TEXTURE_2D, tex);
            bound = tex;
            boundYet = true;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.start * 6), static_cast<GLsizei>(run.count * 6));
    }
}

GlShader& GlRenderer::uiProgram(GlUiRuns::Program kind) {
    const auto index = static_cast<std::size_t>(kind);
    GlShader& sh = kind == GlUiRuns::Program::plain ? uiPlain_ : ui_;
    if (!uiProjected_[index]) {
        uiProjected_[index] = true;
        sh.use();
        glUniformMatrix4fv(sh.uniform("uProjection"), 1, GL_FALSE, uiProjection_.m);
        glUniform1i(sh.uniform("uPictures"), 0);
        glUniform1i(sh.uniform("uGlyphs"), 1);
    }
    return sh;
}

void GlRenderer::setSceneScale(float scale) {
    sceneScale_ = std::clamp(scale, kMinSceneScale, 1.0f);
}

bool GlRenderer::readPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows start at the bottom; images start at the top.
    rgba.resize(raw.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<std::size_t>(y) * row);
    return true;
}

}  // namespace pr

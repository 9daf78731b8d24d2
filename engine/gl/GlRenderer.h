// Draws the scene and the UI with OpenGL 3.3 core (and what WebGL 2 shares of it): instanced meshes batched by
// mesh, a gradient sky behind them, blob shadows, particles, then UI quads batched by texture and program. The 3D view
// may be drawn smaller than the window and stretched over it; the UI is always drawn at the window's size.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/GlApi.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlSceneTarget.h"
#include "engine/gl/GlShader.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/gl/GlUiAtlas.h"
#include "engine/gl/GlUiRuns.h"
#include "engine/math/Mat4.h"
#include "engine/render/PaintBudget.h"
#include "engine/render/Renderer.h"

namespace pr {

class Font;
class Texture;
struct SceneView;

class GlRenderer : public Renderer {
public:
    GlRenderer() = default;
    ~GlRenderer() override;

    // Needs a current GL context; false with ERROR set when a shader does not build.
    bool init(std::string& error);
    // The font whose atlas text quads sample; null draws no text.
    void setFont(std::shared_ptr<Font> font) override;

    void warmUp() override;
    void draw(const SceneDrawList& scene, const UiDrawList& ui, int width, int height) override;
    bool readPixels(int width, int height, std::vector<std::uint8_t>& rgba) override;
    void setSceneScale(float scale) override;
    float sceneScale() const { return sceneScale_; }
    // For a build without workers: pictures are painted on this thread MS milliseconds a frame at most (0, the
    // default, paints each frame's new pictures whole, on workers where there are any). Until a frame's new pictures
    // are all painted none of them is drawn.
    void setPaintBudget(double ms);
    bool painting() const override { return painting_; }
    bool paintMore() override;

private:
    struct Attribute {
        GLuint location;
        GLint floats;
        std::size_t offset;
    };
    // A vertex array over a new buffer of float attributes, advanced per vertex or per instance.
    static void makeArray(GLuint& vao, GLuint& buffer, std::size_t stride, bool perInstance,
                          std::initializer_list<Attribute> attributes);
    // BEHINDMESHES: depth-tested at the far plane after the solid meshes; otherwise over the whole picture.
    void drawSky(const SceneView& v, bool behindMeshes);
    void setLitUniforms(GlShader& sh, const SceneView& v, const float* viewProj, bool textured);
    void drawMeshes(const SceneDrawList& scene, bool transparent);
    void drawBlobs(const SceneDrawList& scene, const float* viewProj);
    void drawParticles(const SceneDrawList& scene, const SceneView& v, const float* viewProj);
    void drawUi(const UiDrawList& ui, int width, int height);
    GLuint fontTexture();
    // Whether TEX can be drawn this frame: it is on the GPU, or has its pixels and so has every new picture.
    bool ready(const Texture& tex) const;

    // The UI program for a draw of runs of this kind, its projection set for the frame the first time it is used.
    GlShader& uiProgram(GlUiRuns::Program kind);

    GlShader lit_, litTextured_, sky_, blob_, particle_, ui_, uiPlain_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    // UI pictures too large for the atlas, each on a texture of its own at one level.
    GlTextureCache uiPictures_{false};
    GLuint emptyVao_ = 0, blobVao_ = 0, blobBuffer_ = 0, particleVao_ = 0, particleBuffer_ = 0, uiVao_ = 0,
           uiBuffer_ = 0;
    std::shared_ptr<Font> font_;
    GLuint fontTexture_ = 0;
    struct UiVertex {
        // MODE: 0 plain colour, 1 picture, 2 glyph.
        float x, y, u, v, r, g, b, a, mode;
    };
    std::vector<UiVertex> uiVertices_;
    GlUiRuns uiRuns_;
    // This frame's UI projection, and which programs have it.
    Mat4 uiProjection_;
    bool uiProjected_[2] = {false, false};
    GlUiAtlas atlas_;
    std::vector<const Texture*> pending_;
    // The pictures the last frame drawn left out for want of pixels; valid until the game next steps.
    std::vector<const Texture*> lacking_;
    std::size_t frames_ = 0;
    float sceneScale_ = 1.0f;
    GlSceneTarget target_;
    std::size_t dropped_ = 0;
    std::unique_ptr<PaintBudget> budget_;
    bool painting_ = false;
};

}  // namespace pr

// The UI's quads split into draws: a run of large plain quads (a full-screen flash, a dimming cover) is one draw on a
// program that reads no texture; pictures, texts and small plain bits share the other.
#pragma once

#include <cstddef>
#include <vector>

namespace pr {

class Texture;

class GlUiRuns {
public:
    // ANY reads both textures and picks by the quad's mode; PLAIN is the colour alone. (A program per kind of quad
    // gained nothing measurable and each costs the driver over a megabyte.)
    enum class Program { any, plain };
    struct Run {
        std::size_t start = 0;
        std::size_t count = 0;
        // The picture's own texture, or null for the atlas.
        const Texture* own = nullptr;
        Program program = Program::any;
    };
    // Plain quads of at least this many pixels leave the shared program: on a software renderer a draw call costs
    // less than reading two textures it does not need over this area.
    static constexpr float kOwnProgramArea = 32.0f * 32.0f;

    void clear();
    // The next quad drawn: MODE 0 plain colour, 1 picture, 2 glyph; AREA its size in pixels; OWN as in Run.
    void add(int mode, float area, const Texture* own);
    const std::vector<Run>& runs() const { return runs_; }

private:
    std::vector<Run> runs_;
    std::size_t quads_ = 0;
};

}  // namespace pr

// Only a quad's own kind of program and texture break a run; its place in the draw order never changes.
#include "engine/gl/GlUiRuns.h"

namespace pr {

void GlUiRuns::clear() {
    runs_.clear();
    quads_ = 0;
}

void GlUiRuns::add(int mode, float area, const Texture* own) {
    Program program = Program::any;
    if (area >= kOwnProgramArea && mode == 0) program = Program::plain;
    // A picture with a texture of its own is drawn alone, on the shared program with its texture bound.
    if (own) program = Program::any;
    if (runs_.empty() || runs_.back().own != own || runs_.back().program != program)
        runs_.push_back(Run{quads_, 0, own, program});
    ++runs_.back().count;
    ++quads_;
}

}  // namespace pr

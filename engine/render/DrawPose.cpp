// The turn is taken about the object's position, so a tumbling object turns in place rather than round the origin.
#include "engine/render/DrawPose.h"

namespace pr {

Mat4 DrawPose::apply(const Mat4& model) const {
    const Vec3 at{model.m[12], model.m[13], model.m[14]};
    const Mat4 turned = Mat4::trs(at + offset, turn, {1, 1, 1}) * Mat4::trs(at * -1.0f, Quat{}, {1, 1, 1});
    return turned * model;
}

void DrawPose::clear() {
    offset = {};
    turn = Quat{};
    glow = {0, 0, 0, 1};
}

}  // namespace pr

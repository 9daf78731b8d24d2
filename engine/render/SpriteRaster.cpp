// Each shape is a signed distance per pixel centre (negative inside); the edge fades over the pixel it crosses.
#include "engine/render/SpriteRaster.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/SpriteFinisher.h"

namespace pr {

namespace {
using Point = SpriteShape::Point;
constexpr float kPi = 3.14159265358979f;
// Side of the square blocks that are judged whole when the outline is far from them.
constexpr int kBlock = 8;

Point sub(Point a, Point b) {
    return {a[0] - b[0], a[1] - b[1]};
}
float dot(Point a, Point b) {
    return a[0] * b[0] + a[1] * b[1];
}
float len(Point a) {
    return std::sqrt(dot(a, a));
}

// Projects P onto the line through A and B and clamps to the segment: T is 0 at A and 1 at B. A
// segment of no length keeps T at 0, which avoids dividing by zero and gives the distance to A.
float segmentDistance(Point p, Point a, Point b) {
    const Point ab = sub(b, a), ap = sub(p, a);
    const float l2 = dot(ab, ab);
    const float t = l2 > 0 ? std::clamp(dot(ap, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return len(sub(ap, {ab[0] * t, ab[1] * t}));
}

// Folds P into one quarter by symmetry, then measures from the inner rectangle that is R smaller
// on each side. For a 10 x 10 rectangle at the origin with R 2, the centre (5, 5) gives q = (-3,
// -3) and so 0 - 3 - 2 = -5, five pixels inside.
float roundRectDistance(const SpriteShape& s, Point p) {
    const Point half = {s.points[1][0] * 0.5f, s.points[1][1] * 0.5f};
    // A radius above half a side is cut down to it: 20 on a 10 x 6 rectangle becomes 3.
    const float r = std::min({s.radius, half[0], half[1]});
    const Point q = {std::abs(p[0] - s.points[0][0] - half[0]) - half[0] + r,
                     std::abs(p[1] - s.points[0][1] - half[1]) - half[1] + r};
    return len({std::max(q[0], 0.0f), std::max(q[1], 0.0f)}) + std::min(std::max(q[0], q[1]), 0.0f) - r;
}

// A close approximation near the outline, which is where it matters for the edge.
float ellipseDistance(const SpriteShape& s, Point p) {
    const Point d = sub(p, s.points[0]);
    // K0 is 1 on the outline, below 1 inside and above 1 outside; K1 scales it back to pixels.
    // With radii 4 and 2 and P 8 to the right of the centre, k0 = 2 and k1 = 0.5, giving 2 * 1 /
    // 0.5 = 4. Both radii must be above 0.
    const float k0 = len({d[0] / s.radii[0], d[1] / s.radii[1]});
    const float k1 = len({d[0] / (s.radii[0] * s.radii[0]), d[1] / (s.radii[1] * s.radii[1])});
    // At the exact centre K1 is 0, so the smaller radius stands in as the depth.
    return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(s.radii[0], s.radii[1]);
}

// The band around the middle circle of the ring; outside the arc's angles the nearest point is an end of the arc.
float ringDistance(const SpriteShape& s, Point p) {
    const Point d = sub(p, s.points[0]);
    // Radius 10 and thickness 4 give a middle circle of 8 and a half width of 2, so the band runs
    // from 6 to 10.
    const float middle = s.radius - s.thickness * 0.5f, half = s.thickness * 0.5f;
    const float span = s.arcTo - s.arcFrom;
    // Y points down, so the angle grows clockwise. ALONG is how far P lies past the arc's start:
    // with arcFrom 90, a point at 45 degrees gives -45, which the next line turns into 315 because
    // fmod keeps the sign.
    float along = std::fmod(std::atan2(d[1], d[0]) * 180.0f / kPi - s.arcFrom, 360.0f);
    if (along < 0) along += 360.0f;
    if (span >= 360.0f || along <= span) return std::abs(len(d) - middle) - half;
    auto end = [&](float degrees) {
        const float a = degrees * kPi / 180.0f;
        return len(sub(d, {middle * std::cos(a), middle * std::sin(a)}));
    };
    // Measuring to a point on the middle circle and taking off half the thickness is what makes
    // the ends round.
    return std::min(end(s.arcFrom), end(s.arcTo)) - half;
}

// Inside by the non-zero rule.
float polygonDistance(const SpriteShape& s, Point p) {
    float nearest = INFINITY;
    int winding = 0;
    const std::size_t n = s.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo joins the last corner back to the first, so the outline is closed without
        // repeating a point.
        const Point a = s.points[i], b = s.points[(i + 1) % n];
        nearest = std::min(nearest, segmentDistance(p, a, b));
        const float side = (b[0] - a[0]) * (p[1] - a[1]) - (p[0] - a[0]) * (b[1] - a[1]);
        // One end of the edge counts as level with P and the other does not, so a corner at
        // exactly P's height is not counted twice when the outline passes through it, and
        // horizontal edges count for nothing.
        if (a[1] <= p[1] && b[1] > p[1] && side > 0) ++winding;
        if (a[1] > p[1] && b[1] <= p[1] && side < 0) --winding;
    }
    // Taking off the radius moves the outline outwards by that much, with round corners.
    return (winding != 0 ? -nearest : nearest) - s.radius;
}

float distance(const SpriteShape& s, Point p) {
    switch (s.kind) {
        case SpriteShape::Kind::RoundRect:
            return roundRectDistance(s, p);
        case SpriteShape::Kind::Circle:
            return len(sub(p, s.points[0])) - s.radius;
        case SpriteShape::Kind::Ellipse:
            return ellipseDistance(s, p);
        case SpriteShape::Kind::Ring:
            return ringDistance(s, p);
        case SpriteShape::Kind::Polygon:
            return polygonDistance(s, p);
        case SpriteShape::Kind::Line:
            return segmentDistance(p, s.points[0], s.points[1]) - s.thickness * 0.5f;
    }
    // An infinite distance gives no coverage, so a kind outside the switch paints nothing.
    return INFINITY;
}

// The shape's extent: lower and upper corner.
std::array<Point, 2> extent(const SpriteShape& s) {
    // Needs at least one point; readGeometry() gives every kind one or more.
    Point lo = s.points[0], hi = s.points[0];
    for (const Point& q : s.points) {
        lo = {std::min(lo[0], q[0]), std::min(lo[1], q[1])};
        hi = {std::max(hi[0], q[0]), std::max(hi[1], q[1])};
    }
    Point grow = {s.radius, s.radius};
    // The second point here is a size, not a corner, so the box found by the loop is replaced. The
    // radius rounds inwards and adds nothing to the extent.
    if (s.kind == SpriteShape::Kind::RoundRect) {
        hi = {s.points[0][0] + s.points[1][0], s.points[0][1] + s.points[1][1]};
        grow = {0, 0};
    }
    if (s.kind == SpriteShape::Kind::Ellipse) grow = s.radii;
    if (s.kind == SpriteShape::Kind::Line) grow = {s.thickness * 0.5f, s.thickness * 0.5f};
    // Softness needs no room because it fades inwards from the outline.
    return {Point{lo[0] - grow[0], lo[1] - grow[1]}, Point{hi[0] + grow[0], hi[1] + grow[1]}};
}

// How much of a pixel the shape covers, from the distance D of its centre to the outline.
float coverage(float d, float softness) {
    // A crisp edge gives 1 at d = -0.5, 0.5 on the outline and 0 at d = 0.5. Softness 4 stretches
    // the inner side: full coverage starts only at d = -4.5, and d = -2 gives 2.5 / 5 = 0.5.
    const float t = (0.5f - d) / (1.0f + softness);
    // Written as a negation so that a NaN also ends up as no coverage.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return softness > 0 ? t * t * (3.0f - 2.0f * t) : t;
}

float unit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

// All zeros is fully transparent in premultiplied form, so drawing can start at once.
SpriteRaster::SpriteRaster(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {
    assert(width > 0 && height > 0 && "a sprite needs at least one pixel");
}

void SpriteRaster::draw(const SpriteShape& shape, int rowFrom, int rowTo) {
    const auto [lo, hi] = extent(shape);
    // One pixel more on each side holds the antialiased edge.
    const int x0 = static_cast<int>(std::clamp(std::floor(lo[0]) - 1.0f, 0.0f, float(width_)));
    const int y0 = static_cast<int>(std::clamp(std::floor(lo[1]) - 1.0f, 0.0f, float(height_)));
    const int x1 = static_cast<int>(std::clamp(std::ceil(hi[0]) + 1.0f, 0.0f, float(width_)));
    const int y1 = static_cast<int>(std::clamp(std::ceil(hi[1]) + 1.0f, 0.0f, float(height_)));
    const Color c = shape.color;
    const float alpha = unit(c.a);
    auto blend = [&](int x, int y, float a) {
        float* px = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        if (shape.erase) {
            for (int i = 0; i < 4; ++i) px[i] *= 1.0f - a;
            return;
        }
        const float src[4] = {unit(c.r) * a, unit(c.g) * a, unit(c.b) * a, a};
        for (int i = 0; i < 4; ++i) px[i] = src[i] + px[i] * (1.0f - a);
    };
    // Blocks well clear of the outline are wholly in or out, told by one distance at their centre; only blocks
    // the outline crosses are measured pixel by pixel. The margin is doubled for the distances that are estimates.
    const float reach = 2.0f * kBlock * 0.7072f;
    // The blocks keep their places whatever the rows asked for, so each pixel is judged as in a whole drawing.
    const int first = y0 + std::max(0, (rowFrom - y0) / kBlock) * kBlock;
    for (int by = first; by < std::min(y1, rowTo); by += kBlock) {
        const int ey = std::min(by + kBlock, y1);
        const int ry = std::max(by, rowFrom), rey = std::min(ey, rowTo);
        for (int bx = x0; bx < x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, x1);
            const float d = distance(shape, {0.5f * float(bx + ex), 0.5f * float(by + ey)});
            if (d - reach >= 0.5f) continue;
            if (d + reach <= -0.5f - shape.softness) {
                for (int y = ry; y < rey; ++y)
                    for (int x = bx; x < ex; ++x) blend(x, y, alpha);
                continue;
            }
            for (int y = ry; y < rey; ++y)
                for (int x = bx; x < ex; ++x) {
                    const float a =
                        alpha * coverage(distance(shape, {float(x) + 0.5f, float(y) + 0.5f}), shape.softness);
                    if (a > 0) blend(x, y, a);
                }
        }
    }
}

std::vector<std::uint8_t> SpriteRaster::rgba() const {
    SpriteFinisher finisher(width_, height_, pixels_);
    while (!finisher.step(height_)) {
    }
    return finisher.take();
}

// List order matters: a later shape covers earlier ones, and an erasing shape cuts only what came
// before it.
std::vector<std::uint8_t> SpriteRaster::paint(int width, int height, const std::vector<SpriteShape>& shapes) {
    SpriteRaster raster(width, height);
    for (const SpriteShape& s : shapes) raster.draw(s);
    return raster.rgba();
}

}  // namespace pr

// Shapes are checked whole when the texture file is read, so drawing them later cannot fail.
#include "engine/render/SpriteShape.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/shared/AssetJson.h"

namespace pr {

using nlohmann::json;

namespace {
// Far past any texture's size, and small enough that distances stay finite floats.
constexpr double kLimit = 100000;

// MEMBERS holds what this kind accepts beyond kCommon, whether required or optional.
struct KindName {
    const char* name;
    SpriteShape::Kind kind;
    std::initializer_list<std::string_view> members;
};

// Drives both the lookup in kindOf() and the check in refuseUnknown(). A new kind needs a row
// here, a case in readGeometry(), and cases in the raster's distance and extent code.
const KindName kKinds[] = {
    {"roundRect", SpriteShape::Kind::RoundRect, {"rect", "radius"}},
    {"circle", SpriteShape::Kind::Circle, {"center", "radius"}},
    {"ellipse", SpriteShape::Kind::Ellipse, {"center", "radii"}},
    {"ring", SpriteShape::Kind::Ring, {"center", "radius", "thickness", "arc"}},
    {"polygon", SpriteShape::Kind::Polygon, {"points", "radius"}},
    {"line", SpriteShape::Kind::Line, {"from", "to", "width"}},
};
constexpr std::string_view kCommon[] = {"shape", "color", "softness", "erase"};

// Reads the members of one shape object, naming them as "shapes[i].member" in errors.
class ShapeReader {
public:
    // Keeps references only, so the file, the object and the member name must outlive the reader;
    // read() uses it within one call.
    ShapeReader(const AssetJson& in, const json& j, const std::string& member) : in_(in), j_(j), member_(member) {}

    std::string name(std::string_view key) const { return member_ + "." + std::string(key); }
    const json* find(std::string_view key) const {
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    // V is dereferenced after the check, so this relies on fail() throwing rather than returning.
    const json& require(std::string_view key) const {
        const json* v = find(key);
        if (!v) in_.fail(name(key), "this member is required");
        return *v;
    }

    float number(const json& v, const std::string& m) const {
        const double d = in_.number(v, m);
        // The range is checked as a double, before narrowing to float.
        if (std::abs(d) > kLimit) in_.fail(m, "expected a number from -100000 to 100000");
        return static_cast<float>(d);
    }
    float number(std::string_view key) const { return number(require(key), name(key)); }
    float positive(std::string_view key) const {
        const float f = number(key);
        // Tests the narrowed float, so a value such as 1e-60, which becomes 0 as a float, is
        // refused too. The raster divides by some of these sizes or needs them to have an extent.
        if (!(f > 0)) in_.fail(name(key), "expected a number above 0");
        return f;
    }
    float notNegative(std::string_view key, float absent) const {
        // The fallback is returned as it is, without a check.
        if (!find(key)) return absent;
        const float f = number(key);
        if (f < 0) in_.fail(name(key), "expected a number of at least 0");
        return f;
    }
    // [x, y], or COUNT numbers in general.
    std::vector<float> numbers(const json& v, const std::string& m, std::size_t count, const char* expected) const {
        if (!v.is_array() || v.size() != count) in_.fail(m, expected);
        std::vector<float> out;
        for (const json& e : v) {
            // A wrong element gets the same message as a wrong count, which tells the writer the
            // whole expected form, such as [x, y].
            if (!e.is_number()) in_.fail(m, expected);
            out.push_back(number(e, m));
        }
        return out;
    }
    SpriteShape::Point point(const json& v, const std::string& m) const {
        const auto p = numbers(v, m, 2, "expected a point [x, y]");
        return {p[0], p[1]};
    }
    SpriteShape::Point point(std::string_view key) const { return point(require(key), name(key)); }

    // Being noreturn lets kindOf() end in a failure without a return value.
    [[noreturn]] void fail(std::string_view key, const std::string& message) const { in_.fail(name(key), message); }
    const AssetJson& in() const { return in_; }

private:
    const AssetJson& in_;
    const json& j_;
    const std::string& member_;
};

const KindName& kindOf(const ShapeReader& r) {
    const json& k = r.require("shape");
    // The type is tested first because asking the JSON library for a string from another type
    // throws its own error, which would not name the member.
    if (k.is_string())
        for (const KindName& kn : kKinds)
            if (k.get<std::string>() == kn.name) return kn;
    r.fail("shape", "expected roundRect, circle, ellipse, ring, polygon or line");
}

// A misspelt or misplaced member is an error instead of being silently ignored: "radius" on a line
// is refused, since a line takes only "from", "to" and "width" besides the common ones.
void refuseUnknown(const ShapeReader& r, const json& j, const KindName& kn) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view m : kCommon) known = known || it.key() == m;
        for (std::string_view m : kn.members) known = known || it.key() == m;
        if (!known) r.fail(it.key(), std::string("unknown member of a ") + kn.name);
    }
}

// Fills POINTS in the layout the raster's distance functions index into, so the two must change
// together.
void readGeometry(const ShapeReader& r, SpriteShape& s) {
    using Kind = SpriteShape::Kind;
    switch (s.kind) {
        case Kind::RoundRect: {
            const auto v =
                r.numbers(r.require("rect"), r.name("rect"), 4, "expected a rectangle [x, y, width, height]");
            if (!(v[2] > 0 && v[3] > 0)) r.fail("rect", "a rectangle's width and height must be above 0");
            // The second entry is the size, not the far corner: [2, 3, 10, 6] is stored as (2, 3)
            // and (10, 6), and reaches to (12, 9).
            s.points = {{v[0], v[1]}, {v[2], v[3]}};
            s.radius = r.notNegative("radius", 0);
            break;
        }
        // A ring shares the circle's centre and radius; its thickness and arc follow in
        // readRing().
        case Kind::Circle:
        case Kind::Ring:
            s.points = {r.point("center")};
            s.radius = r.positive("radius");
            break;
        case Kind::Ellipse: {
            s.points = {r.point("center")};
            s.radii = r.point("radii");
            // The ellipse distance divides by both radii, so neither may be 0.
            if (!(s.radii[0] > 0 && s.radii[1] > 0)) r.fail("radii", "both radii must be above 0");
            break;
        }
        case Kind::Polygon: {
            const json& pts = r.require("points");
            if (!pts.is_array() || pts.size() < 3) r.fail("points", "expected three or more points [[x, y], ...]");
            // The count is checked before any point is read, so an oversized list is refused
            // straight away.
            if (pts.size() > SpriteShape::kMaxPoints) r.fail("points", "a polygon has at most 10000 points");
            for (std::size_t i = 0; i < pts.size(); ++i)
                s.points.push_back(r.point(pts[i], r.name("points") + "[" + std::to_string(i) + "]"));
            s.radius = r.notNegative("radius", 0);
            break;
        }
        case Kind::Line:
            s.points = {r.point("from"), r.point("to")};
            s.thickness = r.positive("width");
            break;
    }
}

// Must run after readGeometry(), because the thickness is compared with the radius set there.
void readRing(const ShapeReader& r, SpriteShape& s) {
    s.thickness = r.positive("thickness");
    // Equality is allowed: radius 10 with thickness 10 gives a band from 0 to 10, which is a full
    // disc.
    if (s.thickness > s.radius) r.fail("thickness", "a ring cannot be thicker than its radius");
    if (const json* arc = r.find("arc")) {
        const auto a = r.numbers(*arc, r.name("arc"), 2, "expected an arc [from, to] in degrees");
        // An arc across the right-hand side keeps counting upwards: [350, 370] covers 20 degrees,
        // while [350, 10] is refused. The raster depends on this when it takes the span as TO
        // minus FROM.
        if (!(a[0] < a[1] && a[1] <= a[0] + 360)) r.fail("arc", "an arc needs from < to <= from + 360");
        s.arcFrom = a[0];
        s.arcTo = a[1];
    }
}
}  // namespace

// The kind comes first because it decides which members are allowed; unknown ones are refused
// before any value is read. Members left out keep the struct's defaults.
SpriteShape SpriteShape::read(const AssetJson& in, const json& j, const std::string& member) {
    if (!j.is_object()) in.fail(member, "expected a shape {\"shape\": kind, ...}");
    const ShapeReader r(in, j, member);
    const KindName& kn = kindOf(r);
    refuseUnknown(r, j, kn);
    SpriteShape s;
    s.kind = kn.kind;
    readGeometry(r, s);
    if (s.kind == Kind::Ring) readRing(r, s);
    if (const json* c = r.find("color")) s.color = in.color(*c, r.name("color"));
    s.softness = r.notNegative("softness", 0);
    if (const json* e = r.find("erase")) {
        if (!e->is_boolean()) r.fail("erase", "expected true or false");
        s.erase = e->get<bool>();
    }
    return s;
}

std::vector<SpriteShape> SpriteShape::readAll(const AssetJson& in, const json& j) {
    if (!j.is_array()) in.fail("shapes", "expected a list of shapes");
    // Checked before the reserve, so the list's length is bounded before memory is set aside for
    // it.
    if (j.size() > kMaxShapes) in.fail("shapes", "a drawing has at most 1024 shapes");
    std::vector<SpriteShape> shapes;
    shapes.reserve(j.size());
    // A failure in one shape leaves by exception, so the caller gets the whole list or nothing.
    // The index in the name is zero-based: the third shape is "shapes[2]".
    for (std::size_t i = 0; i < j.size(); ++i) shapes.push_back(read(in, j[i], "shapes[" + std::to_string(i) + "]"));
    return shapes;
}

}  // namespace pr

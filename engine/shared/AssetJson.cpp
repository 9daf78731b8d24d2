// One place for the member checks every JSON asset loader needs, so their messages read alike.
#include "engine/shared/AssetJson.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"

namespace pr {

using nlohmann::json;

namespace {
// Wraps the JSON object of one asset and gives loaders checked access to its members. The
// constructor rejects a root that is not an object, so find, require and allowOnly can treat it as
// one. The typed readers take a value already looked up, plus the member name, which they use only
// for the message. Their failed checks end in fail, which throws a ContentError carrying the
// asset's display name, so the code after a check can rely on it.
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Takes # with 6 or 8 digits in either case. The pairs at i = 1, 3, 5 and 7 go to channel i / 2,
// and alpha stays 1 without a fourth pair: "#ff8000" gives 1, 128 / 255 or about 0.502, 0 and 1.
bool parseHex(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 1; i + 1 < s.size(); i += 2) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

const json& sourceJson(const AssetSource& src) {
    assert(src.json && "AssetJson needs a .json source");
    return *src.json;
}
}  // namespace

AssetJson::AssetJson(const AssetSource& src) : root_(sourceJson(src)), file_(src.displayName) {
    if (!root_.is_object()) fail("", "an asset file must be a JSON object");
}

void AssetJson::allowOnly(std::initializer_list<std::string_view> allowed) const {
    for (auto it = root_.begin(); it != root_.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || it.key() == a;
        // Throws at the first name outside the list, so a misspelt member is reported instead of
        // being passed over.
        if (!known) fail(it.key(), "unknown member");
    }
}

const json* AssetJson::find(const std::string& member) const {
    auto it = root_.find(member);
    return it == root_.end() ? nullptr : &*it;
}

const json& AssetJson::require(const std::string& member) const {
    const json* j = find(member);
    if (!j) fail(member, "this member is required");
    return *j;
}

void AssetJson::fail(const std::string& member, const std::string& message) const {
    throw ContentError(file_, "", member, message);
}

double AssetJson::number(const json& j, const std::string& member) const {
    if (!j.is_number()) fail(member, "expected a number");
    double d = j.get<double>();
    if (!std::isfinite(d)) fail(member, "expected a finite number");
    return d;
}

int AssetJson::positiveInt(const json& j, const std::string& member) const {
    // The range is tested in 64 bits before narrowing to int, so 3000000000 is refused instead of
    // wrapping. 2.0 is refused too, since the parser keeps it as a float.
    if (!j.is_number_integer() || j.get<std::int64_t>() < 1 || j.get<std::int64_t>() > std::numeric_limits<int>::max())
        fail(member, "expected a whole number of at least 1");
    return j.get<int>();
}

std::string AssetJson::text(const json& j, const std::string& member) const {
    if (!j.is_string()) fail(member, "expected a text");
    return j.get<std::string>();
}

Vec3 AssetJson::vec3(const json& j, const std::string& member) const {
    if (!j.is_array() || j.size() != 3) fail(member, "expected a vector [x, y, z]");
    float v[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) fail(member, "expected a vector [x, y, z]");
        v[i] = j[i].get<float>();
    }
    return {v[0], v[1], v[2]};
}

Color AssetJson::color(const json& j, const std::string& member) const {
    const char* expected = "expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"";
    Color c;
    if (j.is_string()) {
        if (!parseHex(j.get<std::string>(), c)) fail(member, expected);
        return c;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) fail(member, expected);
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) fail(member, expected);
        double d = j[i].get<double>();
        // Array channels have no upper limit here, so [2, 0, 0] passes unclamped, with alpha left
        // at 1; a hex string cannot go above 1.
        if (!std::isfinite(d) || d < 0.0) fail(member, "colour channels must be finite and not negative");
        ch[i] = static_cast<float>(d);
    }
    return {ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace pr

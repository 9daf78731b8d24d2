// Reads the members of one JSON asset file, refusing bad content with a ContentError that names the member.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace pr {

struct AssetSource;

class AssetJson {
public:
    // The source must be a .json file; its root must be a JSON object.
    explicit AssetJson(const AssetSource& src);

    const nlohmann::json& root() const { return root_; }
    const std::string& file() const { return file_; }

    // Refuses the first root member not in ALLOWED.
    void allowOnly(std::initializer_list<std::string_view> allowed) const;
    // Null when the member is absent.
    const nlohmann::json* find(const std::string& member) const;
    const nlohmann::json& require(const std::string& member) const;

    [[noreturn]] void fail(const std::string& member, const std::string& message) const;

    // Each reader names MEMBER in its error; numbers must be finite.
    double number(const nlohmann::json& j, const std::string& member) const;
    int positiveInt(const nlohmann::json& j, const std::string& member) const;
    std::string text(const nlohmann::json& j, const std::string& member) const;
    Vec3 vec3(const nlohmann::json& j, const std::string& member) const;
    // [r, g, b], [r, g, b, a], "#rrggbb" or "#rrggbbaa"; channels are finite and not negative.
    Color color(const nlohmann::json& j, const std::string& member) const;

private:
    const nlohmann::json& root_;
    std::string file_;
};

}  // namespace pr

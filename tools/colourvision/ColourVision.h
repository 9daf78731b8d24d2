// How colours look to people with the three kinds of dichromacy (Machado, Oliveira and Fernandes 2009, severity 1),
// and how far apart two colours stand in luminance (the WCAG contrast ratio).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/screenshots/ImageCompare.h"

namespace pr {

class ColourVision {
public:
    enum class Kind { normal, protanopia, deuteranopia, tritanopia };
    static constexpr std::array<Kind, 4> kAll{Kind::normal, Kind::protanopia, Kind::deuteranopia, Kind::tritanopia};
    using Rgb = std::array<double, 3>;

    static std::string name(Kind kind);
    // sRGB code value 0..255 to linear light 0..1, and back (rounded, clamped).
    static double toLinear(std::uint8_t code);
    static std::uint8_t toCode(double linear);
    // A linear colour as KIND sees it, clamped to 0..1.
    static Rgb simulate(const Rgb& linear, Kind kind);
    // The picture as KIND sees it: decoded, multiplied in linear light, encoded again; alpha kept.
    static Image8 simulate(const Image8& picture, Kind kind);
    // Relative luminance of a linear colour, and the contrast ratio of two luminances (1 to 21).
    static double luminance(const Rgb& linear);
    static double contrast(double a, double b);
};

}  // namespace pr

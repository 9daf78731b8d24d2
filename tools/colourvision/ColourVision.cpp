// The simulation matrices work on linear RGB; sRGB pictures are decoded before and encoded after.
#include "tools/colourvision/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace pr {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Each row makes one output channel from red, green and blue, and its entries add up to 1 within
// rounding (0.152286 + 1.052583 - 0.204868 = 1.000001), so greys stay grey. Keep that sum when
// changing a row.
const Matrix kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
const Matrix kTritanopia{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

// Normal vision gets the identity matrix, so callers need no special case for it.
const Matrix& matrixOf(ColourVision::Kind kind) {
    switch (kind) {
        case ColourVision::Kind::protanopia:
            return kProtanopia;
        case ColourVision::Kind::deuteranopia:
            return kDeuteranopia;
        case ColourVision::Kind::tritanopia:
            return kTritanopia;
        case ColourVision::Kind::normal:
            break;
    }
    return kIdentity;
}

}  // namespace

std::string ColourVision::name(Kind kind) {
    switch (kind) {
        case Kind::protanopia:
            return "protanopia";
        case Kind::deuteranopia:
            return "deuteranopia";
        case Kind::tritanopia:
            return "tritanopia";
        case Kind::normal:
            break;
    }
    return "normal";
}

double ColourVision::toLinear(std::uint8_t code) {
    const double c = code / 255.0;
    // Code 10 is about 0.039 and takes the straight part; code 11, about 0.043, takes the power.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t ColourVision::toCode(double linear) {
    const double l = std::clamp(linear, 0.0, 1.0);
    // The limit 0.0031308 is about 0.04045 / 12.92, so both directions change formula at the same
    // point.
    const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
    // Rounding to the nearest code brings a decoded code back to itself; cutting off could land
    // one lower. The clamp above keeps the result within a byte.
    return static_cast<std::uint8_t>(std::lround(c * 255.0));
}

ColourVision::Rgb ColourVision::simulate(const Rgb& linear, Kind kind) {
    const Matrix& m = matrixOf(kind);
    Rgb out{};
    for (std::size_t row = 0; row < 3; ++row) {
        const double v = m[row][0] * linear[0] + m[row][1] * linear[1] + m[row][2] * linear[2];
        // Negative entries and entries above 1 can push a channel out of range: pure green gives
        // protanopia a red of 1.052583, cut to 1.
        out[row] = std::clamp(v, 0.0, 1.0);
    }
    return out;
}

Image8 ColourVision::simulate(const Image8& picture, Kind kind) {
    // Decodes each of the 256 codes once, instead of calling pow for every channel of every pixel.
    std::array<double, 256> decode{};
    for (int i = 0; i < 256; ++i) decode[static_cast<std::size_t>(i)] = toLinear(static_cast<std::uint8_t>(i));
    // Starting from a copy keeps the size and the alpha bytes, as the loop writes only the three
    // colours.
    Image8 out = picture;
    // Testing p + 3 keeps the loop inside the buffer, also when it is empty or ends in part of a
    // pixel.
    for (std::size_t p = 0; p + 3 < out.rgba.size(); p += 4) {
        const Rgb seen = simulate({decode[out.rgba[p]], decode[out.rgba[p + 1]], decode[out.rgba[p + 2]]}, kind);
        for (std::size_t c = 0; c < 3; ++c) out.rgba[p + c] = toCode(seen[c]);
    }
    return out;
}

double ColourVision::luminance(const Rgb& linear) {
    // The weights add up to 1, so white has luminance 1.
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

double ColourVision::contrast(double a, double b) {
    const double hi = std::max(a, b), lo = std::min(a, b);
    // The 0.05 also keeps the divisor above zero when the darker colour is black.
    return (hi + 0.05) / (lo + 0.05);
}

}  // namespace pr

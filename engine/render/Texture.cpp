// Only the image header is read: the headless backend needs the size, never the pixels.
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "engine/render/AssetJson.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"

namespace pr {

namespace {
// The signature, then the IHDR chunk's length and type, then width and height.
constexpr std::size_t kPngHeaderBytes = 24;
constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::shared_ptr<Texture> readPng(const AssetSource& src) {
    unsigned char h[kPngHeaderBytes] = {};
    std::ifstream in(src.file, std::ios::binary);
    in.read(reinterpret_cast<char*>(h), kPngHeaderBytes);
    if (!in || in.gcount() != static_cast<std::streamsize>(kPngHeaderBytes))
        throw ContentError(src.displayName, "", "", "not a PNG image: the file is too short");
    for (std::size_t i = 0; i < kPngSignature.size(); ++i)
        if (h[i] != kPngSignature[i]) throw ContentError(src.displayName, "", "", "not a PNG image");
    if (bigEndian32(h + 8) != 13 || h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R')
        throw ContentError(src.displayName, "", "", "a PNG image must start with its IHDR header");
    std::uint32_t w = bigEndian32(h + 16), ht = bigEndian32(h + 20);
    // PNG sizes are 1 .. 2^31-1, so they always fit an int.
    if (w == 0 || ht == 0 || w > 0x7fffffffu || ht > 0x7fffffffu)
        throw ContentError(src.displayName, "", "", "the PNG header has an invalid size");
    auto t = std::make_shared<Texture>();
    t->width = static_cast<int>(w);
    t->height = static_cast<int>(ht);
    t->file = src.displayName;
    return t;
}
}  // namespace

std::shared_ptr<Texture> Texture::load(const AssetSource& src) {
    if (!src.json) return readPng(src);
    AssetJson in(src);
    in.allowOnly({"width", "height"});
    auto t = std::make_shared<Texture>();
    t->width = in.positiveInt(in.require("width"), "width");
    t->height = in.positiveInt(in.require("height"), "height");
    return t;
}

}  // namespace pr

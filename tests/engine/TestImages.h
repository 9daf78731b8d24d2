// Small PNG and JPEG files made in memory for the image tests: the top rows red, the bottom rows blue, the top-left
// pixel white.
#pragma once

#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pr::test {

struct TestImages {
    using Pixels = std::vector<std::uint8_t>;

    // W x H pixels of CHANNELS (3 or 4); with 4, the bottom rows are half see-through.
    static Pixels picture(int w, int h, int channels) {
        Pixels px(static_cast<std::size_t>(w) * h * channels, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * channels];
                const bool top = y < h / 2;
                p[0] = top ? 250 : 0;
                p[2] = top ? 0 : 250;
                if (channels == 4) p[3] = top ? 255 : 128;
                if (x == 0 && y == 0)
                    for (int c = 0; c < channels; ++c) p[c] = 255;
            }
        return px;
    }
    static std::string png(int w, int h, int channels) { return png(w, h, channels, picture(w, h, channels)); }
    // PX as a PNG file of W x H pixels of CHANNELS.
    static std::string png(int w, int h, int channels, const Pixels& px) {
        std::string out;
        stbi_write_png_to_func(append, &out, w, h, channels, px.data(), w * channels);
        return out;
    }
    static std::string jpeg(int w, int h) {
        std::string out;
        const Pixels px = picture(w, h, 3);
        stbi_write_jpg_to_func(append, &out, w, h, 3, px.data(), 95);
        return out;
    }
    static std::string bmp(int w, int h) {
        std::string out;
        const Pixels px = picture(w, h, 3);
        stbi_write_bmp_to_func(append, &out, w, h, 3, px.data());
        return out;
    }

private:
    static void append(void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    }
};

}  // namespace pr::test

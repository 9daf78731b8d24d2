// The packer decides where pictures go; this keeps its texture in step: new storage when it starts over, a sub-image
// per picture.
#include "engine/gl/GlUiAtlas.h"

namespace pr {

GlUiAtlas::GlUiAtlas() {
    packer_.onStart = [this](int w, int h) {
        if (!id_) {
            glGenTextures(1, &id_);
            glBindTexture(GL_TEXTURE_2D, id_);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        glBindTexture(GL_TEXTURE_2D, id_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    };
    packer_.onUpload = [this](const std::vector<std::uint8_t>& px, int x, int y, int w, int h) {
        glBindTexture(GL_TEXTURE_2D, id_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    };
}

GlUiAtlas::~GlUiAtlas() {
    if (id_) glDeleteTextures(1, &id_);
}

}  // namespace pr

// Renderbuffers rather than textures: the picture is only ever copied, never sampled.
#include "engine/gl/GlSceneTarget.h"

namespace pr {

// Owns a framebuffer with a colour and a depth renderbuffer, rebuilt by bind whenever the
// requested size changes. A frame calls bind, draws, then calls showOn, which reads the size bind
// stored and returns drawing to the window.
GlSceneTarget::~GlSceneTarget() {
    release();
}

void GlSceneTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    GLuint buffers[] = {color_, depth_};
    if (color_ || depth_) glDeleteRenderbuffers(2, buffers);
    // Zeroed names make bind build anew and a second release harmless.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool GlSceneTarget::bind(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    release();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // The window is bound again before the release, so after a false return the caller can
        // draw straight to it.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void GlSceneTarget::showOn(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied: GL allows linear filtering for colour blits, but not for depth.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace pr

// The desktop window's framebuffer: depth for the 3D view and no stencil, which nothing draws with and which makes
// a software driver clear depth through a masked read-modify-write. Needs a display (the window/ test gives it one).
#include "engine/window/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/gl/GlApi.h"

namespace pr {
namespace {

TEST(SdlWindow, AsksForDepthAndNoStencil) {
    // Only on a named display (the window/ test's): elsewhere SDL may fall back to a screenless driver whose
    // leaks are not the game's.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    std::string error;
    const std::unique_ptr<Window> window = SdlWindow::create(WindowOptions{"framebuffer", 64, 32, false}, error);
    ASSERT_NE(window, nullptr) << error;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The bits of the window's ATTACHMENT; an attachment the window lacks has none.
    auto bits = [](GLenum attachment, GLenum size) {
        GLint type = GL_NONE, n = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type != GL_NONE) glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, size, &n);
        return n;
    };
    // At least what was asked for: a display may only have deeper buffers without stencil.
    EXPECT_GE(bits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE), 24);
    EXPECT_EQ(bits(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace pr

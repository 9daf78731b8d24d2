// The OpenGL calls the renderer makes, loaded with the library at the first one: a headless run draws nothing, so it
// never maps the GL libraries and keeps their pages.
#include <string>
#include <type_traits>

#include "engine/Log.h"
#include "engine/gl/GlApi.h"
#include "engine/os/LoadedLibrary.h"

namespace pr {
namespace {

// Loaded once, by whichever thread calls first; it stays for the process.
const LoadedLibrary& library() {
    // The language runs the initializer of a local static on the first call and makes other
    // threads that arrive meanwhile wait, so no lock is needed here. The lambda puts loading,
    // checking and logging into that single run. A failed load is therefore kept as the result:
    // later calls neither try the library again nor repeat the message, even though every OpenGL
    // function below comes through here for its first lookup.
    static const LoadedLibrary lib = [] {
        // On Linux this is the vendor-neutral OpenGL library, which exports the gl functions by
        // name and passes them on to the driver. It has no window or context functions, as those
        // belong to GLX and EGL. A context must therefore be made current elsewhere before the
        // calls below can draw.
        LoadedLibrary l("libOpenGL.so.0");
        // A failed load is reported, not fatal. The unloaded object is still returned and becomes
        // the shared one, so the program goes on running, with the reason for the blank picture in
        // the log.
        if (!l.loaded()) Log::line("Nothing is drawn: OpenGL does not load (" + l.why() + ")");
        return l;
    }();
    return lib;
}

// Reached once per OpenGL function, from the static inside its PR_CALL wrapper; the first such
// call of the process is also what loads the library. The name is the macro's own argument turned
// into a string, such as "glClear", so it must be spelled exactly as the library exports it. A
// null result is kept by the wrapper, which then answers with none() on every call.
void* glCall(const char* name) {
    return library().find(name);
}

// What a call answers when the library is missing: nothing made, nothing drawn.
template <class T>
T none() {
    // Chosen at compile time, as a void function has no value to give. The others answer zero:
    // glCreateShader returns 0, OpenGL's own sign of failure, glCheckFramebufferStatus returns
    // something other than GL_FRAMEBUFFER_COMPLETE, and glGetError returns GL_NO_ERROR, so a loop
    // that drains errors ends. Functions that answer through pointers, such as glGenBuffers or
    // glGetShaderiv, write nothing in this case, so the caller's variables keep whatever they held
    // before the call.
    if constexpr (std::is_void_v<T>)
        return;
    else
        return T{};
}

}  // namespace
}  // namespace pr

// Each call finds its entry point once; the names and types are OpenGL's own. A new call needs its line (the link names
// it).
#define PR_CALL(RET, NAME, PARAMS, ARGS)                                             \
    RET APIENTRY NAME PARAMS {                                                       \
        static const auto fn = reinterpret_cast<decltype(&NAME)>(pr::glCall(#NAME)); \
        return fn ? fn ARGS : pr::none<RET>();                                       \
    }

extern "C" {

// This line becomes a function glActiveTexture(GLenum texture) whose static pointer is looked up
// on the first call; later calls only test it and jump. C linkage keeps the plain name, so code
// calling OpenGL as usual links to these definitions. The last argument must repeat the parameter
// names in order: for glBindBuffer, swapping target and buffer would still compile, both being
// unsigned integers, and pass the wrong values. The parentheses around both lists belong to them,
// which is why a function without parameters is written with (void) and ().
PR_CALL(void, glActiveTexture, (GLenum texture), (texture))
PR_CALL(void, glAttachShader, (GLuint program, GLuint shader), (program, shader))
PR_CALL(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
PR_CALL(void, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
PR_CALL(void, glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))
PR_CALL(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
PR_CALL(void, glBindVertexArray, (GLuint array), (array))
PR_CALL(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
PR_CALL(void, glBlendFuncSeparate, (GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha),
        (sfactorRGB, dfactorRGB, sfactorAlpha, dfactorAlpha))
PR_CALL(void, glBlitFramebuffer,
        (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1,
         GLbitfield mask, GLenum filter),
        (srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter))
PR_CALL(void, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),
        (target, size, data, usage))
PR_CALL(GLenum, glCheckFramebufferStatus, (GLenum target), (target))
PR_CALL(void, glClear, (GLbitfield mask), (mask))
PR_CALL(void, glClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha), (red, green, blue, alpha))
PR_CALL(void, glCompileShader, (GLuint shader), (shader))
PR_CALL(GLuint, glCreateProgram, (void), ())
PR_CALL(GLuint, glCreateShader, (GLenum type), (type))
PR_CALL(void, glCullFace, (GLenum mode), (mode))
PR_CALL(void, glDeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))
PR_CALL(void, glDeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))
PR_CALL(void, glDeleteProgram, (GLuint program), (program))
PR_CALL(void, glDeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))
PR_CALL(void, glDeleteShader, (GLuint shader), (shader))
PR_CALL(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
PR_CALL(void, glDeleteVertexArrays, (GLsizei n, const GLuint* arrays), (n, arrays))
PR_CALL(void, glDepthFunc, (GLenum func), (func))
PR_CALL(void, glDepthMask, (GLboolean flag), (flag))
PR_CALL(void, glDisable, (GLenum cap), (cap))
PR_CALL(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
PR_CALL(void, glDrawArraysInstanced, (GLenum mode, GLint first, GLsizei count, GLsizei instancecount),
        (mode, first, count, instancecount))
PR_CALL(void, glDrawElementsInstanced,
        (GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instancecount),
        (mode, count, type, indices, instancecount))
PR_CALL(void, glEnable, (GLenum cap), (cap))
PR_CALL(void, glEnableVertexAttribArray, (GLuint index), (index))
PR_CALL(void, glFinish, (void), ())
PR_CALL(void, glFlush, (void), ())
PR_CALL(void, glFramebufferRenderbuffer,
        (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),
        (target, attachment, renderbuffertarget, renderbuffer))
PR_CALL(void, glFrontFace, (GLenum mode), (mode))
PR_CALL(void, glGenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))
PR_CALL(void, glGenFramebuffers, (GLsizei n, GLuint* framebuffers), (n, framebuffers))
PR_CALL(void, glGenRenderbuffers, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))
PR_CALL(void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
PR_CALL(void, glGenVertexArrays, (GLsizei n, GLuint* arrays), (n, arrays))
PR_CALL(void, glGenerateMipmap, (GLenum target), (target))
PR_CALL(GLenum, glGetError, (void), ())
PR_CALL(void, glGetFramebufferAttachmentParameteriv, (GLenum target, GLenum attachment, GLenum pname, GLint* params),
        (target, attachment, pname, params))
PR_CALL(void, glGetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
        (program, bufSize, length, infoLog))
PR_CALL(void, glGetProgramiv, (GLuint program, GLenum pname, GLint* params), (program, pname, params))
PR_CALL(void, glGetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
        (shader, bufSize, length, infoLog))
PR_CALL(void, glGetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params))
PR_CALL(GLint, glGetUniformLocation, (GLuint program, const GLchar* name), (program, name))
PR_CALL(void, glLinkProgram, (GLuint program), (program))
PR_CALL(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
PR_CALL(void, glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))
PR_CALL(void, glReadBuffer, (GLenum mode), (mode))
PR_CALL(void, glReadPixels,
        (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels),
        (x, y, width, height, format, type, pixels))
PR_CALL(void, glReleaseShaderCompiler, (void), ())
PR_CALL(void, glRenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),
        (target, internalformat, width, height))
PR_CALL(void, glShaderSource, (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),
        (shader, count, string, length))
PR_CALL(void, glTexImage2D,
        (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border, GLenum format,
         GLenum type, const GLvoid* pixels),
        (target, level, internalFormat, width, height, border, format, type, pixels))
PR_CALL(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
PR_CALL(void, glTexSubImage2D,
        (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,
         GLenum type, const GLvoid* pixels),
        (target, level, xoffset, yoffset, width, height, format, type, pixels))
PR_CALL(void, glUniform1i, (GLint location, GLint v0), (location, v0))
PR_CALL(void, glUniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1))
PR_CALL(void, glUniform2i, (GLint location, GLint v0, GLint v1), (location, v0, v1))
PR_CALL(void, glUniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2))
PR_CALL(void, glUniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3), (location, v0, v1, v2, v3))
PR_CALL(void, glUniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
        (location, count, transpose, value))
PR_CALL(void, glUseProgram, (GLuint program), (program))
PR_CALL(void, glVertexAttribDivisor, (GLuint index, GLuint divisor), (index, divisor))
PR_CALL(void, glVertexAttribPointer,
        (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),
        (index, size, type, normalized, stride, pointer))
PR_CALL(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

}  // extern "C"

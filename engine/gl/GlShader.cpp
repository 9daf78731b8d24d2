// The version line is prepended here, so the bodies stay valid GLSL 3.30 core and GLSL ES 3.00.
#include "engine/gl/GlShader.h"

#include <vector>

namespace pr {

namespace {
#ifdef __EMSCRIPTEN__
// Compiles a vertex and a fragment body, links them into one program and finds its uniforms by
// name. The header chosen here goes in front of both bodies, as GLSL wants the version before
// anything else. A failing step leaves the first line of its log in the error text, and build
// returns false.
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kHeader = "#version 330 core\n";
#endif

std::string firstLine(const std::string& log) {
    auto end = log.find('\n');
    return end == std::string::npos ? log : log.substr(0, end);
}

GLuint compile(GLenum type, const char* body, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* parts[] = {kHeader, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zero byte is kept, so an empty log still reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + firstLine(log.data());
    glDeleteShader(s);
    return 0;
}
}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::build(const char* vertexBody, const char* fragmentBody, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[512] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = "link: " + firstLine(log);
    // The program name is kept after a failed link; the destructor deletes it.
    return false;
}

GLint GlShader::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, name);
    // A name the program lacks is cached as -1, which glUniform calls silently ignore, so it is
    // not looked up again.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace pr

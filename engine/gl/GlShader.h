// A linked shader program; the sources are written once for desktop GL 3.3 and GLSL ES 3.00 alike.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/gl/GlApi.h"

namespace pr {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; false with ERROR set (the driver's log, first line) on failure.
    bool build(const char* vertexBody, const char* fragmentBody, std::string& error);
    void use() const { glUseProgram(program_); }
    // -1 for a uniform the program does not use.
    GLint uniform(const char* name);
    GLuint program() const { return program_; }

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace pr

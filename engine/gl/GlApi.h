// The OpenGL entry points the renderer uses: the 3.3 core set, resolved by the system's GL library; in the browser
// the OpenGL ES 3.0 set that WebGL 2 gives.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif

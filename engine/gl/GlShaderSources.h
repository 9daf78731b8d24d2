// The renderer's shader bodies; GlShader adds the version line for desktop GL or WebGL 2.
#pragma once

namespace pr::glsl {

// Instanced meshes, lit per vertex: each triangle carries its own face normal, so shading is flat and the
// fragment work (what a software renderer pays most for) is a single colour.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 7) in vec3 aNormal;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aEmission;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uFogOn;
uniform int uTextured;
out vec4 vColor;
out vec4 vFog;
out vec2 vUv;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 w = model * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float fog = 0.0;
    if (uFogOn == 1) {
        fog = clamp((length(uEye - w.xyz) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        // Glowing things (a sun, a moon, lamps) shine through the haze.
        fog *= 1.0 - clamp(max(aEmission.r, max(aEmission.g, aEmission.b)) * 1.5, 0.0, 1.0);
    }
    vec3 lit = aColor.rgb * (ambient + uLightColor * diffuse);
    if (uTextured == 1) {
        // A texture tints the lit colour in the fragment shader; emission and fog are added after it.
        vColor = vec4(lit, aColor.a);
        vFog = vec4(aEmission.rgb, fog);
    } else {
        vColor = vec4(mix(lit + aEmission.rgb, uFogColor, fog), aColor.a);
        vFog = vec4(0.0);
    }
    vUv = aPos.xz + 0.5;
    gl_Position = uViewProj * w;
}
)";

// The whole colour comes from the vertices; the fragment work (what a software renderer pays most for) is one
// interpolated colour.
inline constexpr const char* kLitFragment = R"(
in vec4 vColor;
in vec4 vFog;
in vec2 vUv;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

// Textured meshes sample their texture under the lit colour, then add emission and fog.
inline constexpr const char* kLitTexturedFragment = R"(
in vec4 vColor;
in vec4 vFog;
in vec2 vUv;
uniform vec3 uFogColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() {
    vec3 c = vColor.rgb * texture(uTexture, vUv).rgb + vFog.rgb;
    oColor = vec4(mix(c, uFogColor, vFog.a), vColor.a);
}
)";

// The sky fills the screen as a grid of cells, coloured at their corners: a gradient along the view ray with a glow
// round the sun. It changes slowly across the screen, so corner colours are enough and each pixel costs nothing.
inline constexpr const char* kSkyVertex = R"(
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTanHalf;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec4 uTint;
uniform vec3 uToLight;
uniform ivec2 uCells;
out vec3 vColor;
void main() {
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;
    int cx = cell - (cell / uCells.x) * uCells.x;
    int cy = cell / uCells.x;
    // Two triangles per cell: corners (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
    int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 p = vec2(float(cx + dx) / float(uCells.x), float(cy + dy) / float(uCells.y)) * 2.0 - 1.0;
    vec3 ray = normalize(uForward + p.x * uTanHalf.x * uRight + p.y * uTanHalf.y * uUp);
    float t = ray.y;
    vec3 above = mix(uHorizon, uZenith, smoothstep(0.0, 0.55, t));
    vec3 c = t >= 0.0 ? above : uHorizon * (1.0 + t * 0.35);
    float sun = max(dot(ray, uToLight), 0.0);
    c += uTint.rgb * (uTint.a * 0.3 * pow(sun, 6.0));
    vColor = c;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vec4(vColor, 1.0);
}
)";

// Soft dark patches on the ground, one instanced fan each: dark at the centre, clear at the rim, so the softness
// comes from the corners and the pixels only interpolate.
inline constexpr const char* kBlobVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec3 aHalfX;
layout(location = 2) in vec3 aHalfZ;
layout(location = 3) in float aOpacity;
uniform mat4 uViewProj;
uniform int uSegments;
out float vAlpha;
void main() {
    int segment = gl_VertexID / 3;
    int corner = gl_VertexID - segment * 3;
    float a = 6.2831853 * float(segment + (corner == 2 ? 1 : 0)) / float(uSegments);
    vec2 c = corner == 0 ? vec2(0.0) : vec2(cos(a), sin(a));
    vAlpha = corner == 0 ? aOpacity : 0.0;
    gl_Position = uViewProj * vec4(aCenter + aHalfX * c.x + aHalfZ * c.y, 1.0);
}
)";

inline constexpr const char* kBlobFragment = R"(
in float vAlpha;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vec4(0.0, 0.0, 0.0, vAlpha);
}
)";

// Camera-facing particles, one instanced quad each, soft round and additive.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vUv = c;
    vColor = aColor;
    vec3 p = aPosition + (uRight * c.x + uUp * c.y) * (aSize * 0.5);
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    float a = 1.0 - smoothstep(0.2, 1.0, length(vUv));
    oColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// UI quads: plain colour, a picture from the atlas (or its own texture), or distance-field text, told apart by a
// vertex attribute so small pieces of every kind are one draw. Both textures are read for every pixel, which costs
// the software renderer less over a small piece's area than a draw call of its own.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uPictures;
uniform sampler2D uGlyphs;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 picture = texture(uPictures, vUv) * vColor;
    float d = texture(uGlyphs, vUv).r;
    float w = max(fwidth(d) * 0.75, 0.002);
    vec4 glyph = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    oColor = vMode < 0.5 ? vColor : (vMode < 1.5 ? picture : glyph);
}
)";

// A run of large plain quads (a flash, a dimming cover), with the shared UI vertex shader: the same colour as
// kUiFragment gives it, without the two texture reads and the choice.
inline constexpr const char* kUiPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

}  // namespace pr::glsl

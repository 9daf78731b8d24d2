// The renderer's shader bodies; GlShader adds the version line for desktop GL or WebGL 2.
#pragma once

namespace pr::glsl {

// Instanced meshes, flat-shaded from screen-space derivatives, so meshes need no normals.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aEmission;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vLocal;
out vec4 vColor;
out vec3 vEmission;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 w = model * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vLocal = aPos;
    vColor = aColor;
    vEmission = aEmission.rgb;
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vLocal;
in vec4 vColor;
in vec3 vEmission;
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uFogOn;
uniform int uTextured;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toEye = uEye - vWorld;
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 base = vColor.rgb;
    if (uTextured == 1) base *= texture(uTexture, vLocal.xz + 0.5).rgb;
    vec3 h = normalize(uToLight + normalize(toEye));
    vec3 c = base * (ambient + uLightColor * diffuse) + uLightColor * (0.12 * pow(max(dot(n, h), 0.0), 24.0));
    c += vEmission;
    if (uFogOn == 1) {
        float f = clamp((length(toEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    oColor = vec4(c, vColor.a);
}
)";

// A full-screen triangle; the sky is a gradient along the view ray, with a sun glow and, on dark skies, stars.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTanHalf;
uniform int uHasCamera;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec4 uTint;
uniform vec3 uToLight;
layout(location = 0) out vec4 oColor;
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
    vec3 ray = uHasCamera == 1
        ? normalize(uForward + vNdc.x * uTanHalf.x * uRight + vNdc.y * uTanHalf.y * uUp)
        : normalize(vec3(0.0, vNdc.y * 0.6 + 0.2, 1.0));
    float t = clamp(ray.y, -1.0, 1.0);
    vec3 c = t >= 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.55, t)) : uHorizon * (1.0 + t * 0.35);
    float sun = max(dot(ray, uToLight), 0.0);
    c += uTint.rgb * uTint.a * (0.35 * pow(sun, 8.0) + 0.8 * smoothstep(0.9985, 0.9995, sun));
    float dark = 1.0 - smoothstep(0.05, 0.25, dot(uZenith, vec3(0.3, 0.59, 0.11)));
    if (dark > 0.0 && t > 0.05) {
        vec3 cell = floor(ray * 220.0);
        float star = step(0.9965, hash(cell));
        c += vec3(star * dark * smoothstep(0.05, 0.3, t));
    }
    oColor = vec4(c, 1.0);
}
)";

// Soft dark patches on the ground, one instanced quad each.
inline constexpr const char* kBlobVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec3 aHalfX;
layout(location = 2) in vec3 aHalfZ;
layout(location = 3) in float aOpacity;
uniform mat4 uViewProj;
out vec2 vUv;
out float vOpacity;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vUv = c;
    vOpacity = aOpacity;
    gl_Position = uViewProj * vec4(aCenter + aHalfX * c.x + aHalfZ * c.y, 1.0);
}
)";

inline constexpr const char* kBlobFragment = R"(
in vec2 vUv;
in float vOpacity;
layout(location = 0) out vec4 oColor;
void main() {
    float d = length(vUv);
    oColor = vec4(0.0, 0.0, 0.0, vOpacity * (1.0 - smoothstep(0.35, 1.0, d)));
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

// UI quads: plain colour, a texture, or distance-field text.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uMode;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() {
    if (uMode == 1) {
        oColor = texture(uTexture, vUv) * vColor;
    } else if (uMode == 2) {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.75, 0.002);
        oColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    } else {
        oColor = vColor;
    }
}
)";

}  // namespace pr::glsl

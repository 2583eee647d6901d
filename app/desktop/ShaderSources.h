/*
 * Holds the vertex and fragment sources for four passes: the scene, its shadow map, the sky and
 * the UI. In the scene pair the vertex stage rebuilds the model matrix from four columns and
 * passes on world position, normal, tinted colour and shadow coordinates; the fragment stage
 * lights them, encodes to sRGB and then mixes in fog. The shadow pair reads position and model
 * columns from the same slots, so the same buffers can feed both. Where a vertex stage has out
 * variables, the fragment stage's in variables must match them in name and type. Sky and UI
 * colours are written without conversion.
 */
#pragma once
// The GLSL of the renderer (after gl::kShaderHeader). Written to the subset GLSL ES 3.00 shares
// with GLSL 3.30: explicit attribute locations, no texture rectangle or double types, precision
// set where ES needs it.
namespace shader_src {

// GLSL ES gives fragment shaders no default precision for float or sampler2DShadow, so on ES a
// fragment source that uses them does not compile until these lines stand ahead of it. Desktop
// GLSL does not define GL_ES, so the preprocessor drops both statements there. The sources below
// set no precision of their own. The #ifdef has to start its own line, so text put before this
// string must end in a newline; the string itself ends in one.
inline constexpr const char* kPrecision =
    "#ifdef GL_ES\nprecision highp float;\nprecision highp sampler2DShadow;\n#endif\n";

// Meshes, alone or instanced: the per-object values at locations 4 to 13 (GpuInstance).
inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aNormal0;
layout(location = 9) in vec4 aNormal1;
layout(location = 10) in vec4 aNormal2;
layout(location = 11) in vec4 aTint;
layout(location = 12) in vec4 aUvTransform;
layout(location = 13) in vec4 aFlags;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
out float vUnlit;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz) * aNormal;
    vUv = aUv * aUvTransform.xy + aUvTransform.zw;
    vColor = aColor * aTint;
    vUnlit = aFlags.x;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
)";

// Lit in linear light: colours arrive in sRGB, textures decode to linear as they are sampled, and
// the result is encoded again for the 8-bit frame.
inline constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
in float vUnlit;
out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec3 uToSun;
uniform float uSun;
uniform float uAmbient;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uFogOn;
uniform vec3 uFogColor;  // sRGB
uniform vec2 uFog;  // start, 1 / (end - start)
uniform int uTextured;
uniform sampler2D uTexture;
uniform int uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uGround;  // 1: checkerboard, 2: the ground's texture
uniform vec3 uGroundA;
uniform vec3 uGroundB;
uniform vec2 uGroundUv;  // repeats per world unit
uniform int uLightCount;
uniform vec4 uLightPos[16];    // xyz, range
uniform vec4 uLightColor[16];  // linear colour times intensity
uniform vec4 uSmear;  // rgb: the colour a fine pattern runs together into (sRGB); a: how much

vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 toSrgb(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

float sunShadow() {
    if (uShadowOn == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2(float(i % 2) - 0.5, float(i / 2) - 0.5) * uShadowTexel;
        sum += texture(uShadowMap, vec3(p.xy + o, p.z));
    }
    // Fades out towards the edge of the map, so its end is no line across the ground.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, sum * 0.25, fade);
}

void main() {
    vec4 base = vColor;
    vec2 uv = vUv;
    if (uGround == 1) {
        vec2 cell = vWorld.xz * uGroundUv;
        vec2 fw = fwidth(cell);
        // The checker fades to its average where a pixel covers much of a tile: it would only shimmer.
        float contrast = 1.0 - clamp((max(fw.x, fw.y) - 0.15) * 3.0, 0.0, 1.0);
        float odd = mod(floor(cell.x) + floor(cell.y), 2.0);
        vec3 avg = mix(uGroundA, uGroundB, 0.5);
        base.rgb = mix(avg, odd > 0.5 ? uGroundB : uGroundA, contrast);
    } else if (uGround == 2) {
        uv = vWorld.xz * uGroundUv;
    }
    // Close by, the pattern passes too fast to be seen piece by piece: its colours and the faces
    // of its pieces run together.
    float smear = 0.0;
    if (uSmear.a > 0.0) {
        smear = uSmear.a * (1.0 - smoothstep(30.0, 110.0, distance(vWorld, uCameraPos)));
        base.rgb = mix(base.rgb, uSmear.rgb, smear);
    }
    vec3 albedo = toLinear(base.rgb);
    float alpha = base.a;
    if (uTextured == 1) {
        vec4 t = texture(uTexture, uv);
        albedo *= t.rgb;
        alpha *= t.a;
    }
    vec3 lit = albedo;
    if (vUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        n = normalize(mix(n, vec3(0.0, 1.0, 0.0), smear));
        float sun = max(dot(n, uToSun), 0.0) * uSun * sunShadow();
        vec3 ambient = uAmbient * mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
        vec3 light = ambient + vec3(sun);
        for (int i = 0; i < uLightCount; ++i) {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = length(d);
            if (dist < uLightPos[i].w && dist > 1e-4)
                light += uLightColor[i].rgb * 0.6 * (1.0 - dist / uLightPos[i].w) * (0.4 + 0.6 * max(dot(n, d / dist), 0.0));
        }
        lit = albedo * light;
    }
    vec3 color = toSrgb(lit);
    // Fog is a look, not a light: laid over the finished colour as the scenes were tuned for.
    if (uFogOn == 1) {
        float depth = dot(vWorld - uCameraPos, uCameraForward);
        color = mix(color, uFogColor, clamp((depth - uFog.x) * uFog.y, 0.0, 1.0));
    }
    fragColor = vec4(color, alpha);
}
)";

// Depth only, from the sun.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";
// The colour is a dummy: ShadowMap's framebuffer has no colour attachment and its draw buffer is
// GL_NONE, so the depth from gl_Position is all that remains. There is no texture lookup and no
// discard, so a see-through part of a textured mesh casts the same shadow as a solid one. Adding
// cut-outs would need the UVs passed through the vertex stage as well.
inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The sky: one triangle over the whole frame, its gradient by the view ray's elevation.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
// The triangle's corners lie at -1 and 3, so vNdc runs from -1 to 1 across the visible frame, and
// uTan scales that to the slope of the view ray. The three axes must be unit vectors in world
// space for ray.y to be the sine of the elevation. The square root makes the gradient climb fast
// near the horizon: ray.y 0.04 is already 0.2 of the way to uTop, and 0.25 is halfway. Rays below
// the horizon clamp to 0 and show plain uBottom. The vertex stage puts the sky at depth 1.0, so a
// strict less-than test against a depth buffer cleared to 1 would reject it.
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTan;
uniform vec3 uTop;
uniform vec3 uBottom;
void main() {
    vec3 ray = normalize(uRight * vNdc.x * uTan.x + uUp * vNdc.y * uTan.y + uForward);
    fragColor = vec4(mix(uBottom, uTop, sqrt(clamp(ray.y, 0.0, 1.0))), 1.0);
}
)";

// UI quads in pixels: plain, a picture, or a text's alpha mask; clipped per quad (scroll views)
// and cut to a sector for radial fills.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;  // pixels, top-left origin; z: depth in clip space
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;    // x0, y0, x1, y1 in pixels
layout(location = 4) in vec4 aRadial;  // centre x, y, start angle, fill in degrees (>= 360: none)
layout(location = 5) in vec2 aMode;    // x: 0 plain, 1 picture, 2 mask; y: clockwise
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vPixel;
flat out vec4 vClip;
flat out vec4 vRadial;
flat out vec2 vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vPixel = aPosition.xy;
    vClip = aClip;
    vRadial = aRadial;
    vMode = aMode;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, aPosition.z, 1.0);
}
)";
// The clip box is half-open: 10 to 20 keeps pixel centres 10.5 to 19.5, so two boxes that touch
// never share a pixel. For a clockwise fill of 90 degrees from start angle 90 (straight up), a
// pixel to the right has angle 0 and turned 90, and stays; one to the left has angle 180, turned
// -90, wraps to 270 and is dropped. Clip, radial and mode are flat, taken from one vertex per
// triangle, so all corners of a quad must carry the same values. A mask is read from the red
// channel alone. Discarding fully clear pixels also keeps them from writing depth.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vPixel;
flat in vec4 vClip;
flat in vec4 vRadial;
flat in vec2 vMode;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    if (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x >= vClip.z || vPixel.y >= vClip.w) discard;
    if (vRadial.w < 360.0) {
        float ang = degrees(atan(vRadial.y - vPixel.y, vPixel.x - vRadial.x));  // y up, counter-clockwise
        float turned = vMode.y > 0.5 ? vRadial.z - ang : ang - vRadial.z;
        if (mod(turned + 720.0, 360.0) > vRadial.w) discard;
    }
    vec4 c = vColor;
    if (vMode.x > 1.5)
        c.a *= texture(uTexture, vUv).r;
    else if (vMode.x > 0.5)
        c *= texture(uTexture, vUv);
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";
}  // namespace shader_src

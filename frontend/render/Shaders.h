#pragma once

// GLSL 3.30 sources of the renderer's programs (the #version line is added when compiling).
namespace frontend::Shaders {

// A vertical gradient behind everything: the soft sky of the shop's world.
inline constexpr const char* SKY_VERTEX = R"(
out float vHeight;
void main() {
  vec2 corner = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
  vHeight = corner.y * 0.5 + 0.5;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";
inline constexpr const char* SKY_FRAGMENT = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
in float vHeight;
out vec4 fragColor;
void main() {
  float t = smoothstep(0.0, 1.0, vHeight);
  fragColor = vec4(mix(uSkyHorizon, uSkyTop, t), 1.0);
}
)";

// The scene drawn smaller than the window, stretched over it with linear filtering (the scene's
// texture filters linearly) by one full-screen triangle. The coordinates come interpolated and
// the texel is written as it is, which a software renderer copies faster than coordinates
// worked out from the pixel's position; the scene is opaque everywhere (cleared opaque, and
// everything drawn over it blends its alpha towards one).
inline constexpr const char* PRESENT_VERTEX = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
  vUv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";
inline constexpr const char* PRESENT_FRAGMENT = R"(
uniform sampler2D uScene;
in vec2 vUv;
out vec4 fragColor;
void main() {
  fragColor = texture(uScene, vUv);
}
)";

// Flat colours lit by one sun and a sky/ground ambient, with a touch of distance haze. The
// normal matrix of a scale-rotate-translate model is the model divided by its squared scale,
// which saves an inverse per vertex.
inline constexpr const char* MESH_VERTEX = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec4 iModel0;
in vec4 iModel1;
in vec4 iModel2;
in vec4 iModel3;
in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 linear = mat3(model);
  vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
  vNormal = linear * (aNormal / max(scale2, vec3(1e-8)));
  vWorld = world.xyz;
  vColor = iColor;
  gl_Position = uViewProjection * world;
}
)";
inline constexpr const char* MESH_FRAGMENT = R"(
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uHazeColor;
uniform vec2 uHazeRange;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float sun = max(dot(n, uSunDirection), 0.0);
  sun = sun * 0.85 + 0.15 * sun * sun;
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 lit = vColor.rgb * (ambient + uSunColor * sun);
  float haze = smoothstep(uHazeRange.x, uHazeRange.y, distance(vWorld, uCameraPosition));
  fragColor = vec4(mix(lit, uHazeColor, haze * 0.6), vColor.a);
}
)";

// Outlines as an inverted hull: the mesh again, pushed out along its outline normals by the
// instance's width (in world units, whatever the object's scale) and drawn with its front faces
// culled, so only the rim that stands out past the surface shows, in one flat colour.
inline constexpr const char* OUTLINE_VERTEX = R"(
in vec3 aPosition;
in vec3 aOutlineNormal;
in vec4 iModel0;
in vec4 iModel1;
in vec4 iModel2;
in vec4 iModel3;
in vec4 iColor;
in float iOutlineWidth;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  mat3 linear = mat3(model);
  vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
  vec3 normal = linear * (aOutlineNormal / max(scale2, vec3(1e-8)));
  float length2 = dot(normal, normal);
  vec3 push = length2 > 1e-12 ? normal * inversesqrt(length2) * iOutlineWidth : vec3(0.0);
  vec4 world = model * vec4(aPosition, 1.0) + vec4(push, 0.0);
  vWorld = world.xyz;
  vColor = iColor;
  gl_Position = uViewProjection * world;
}
)";
inline constexpr const char* OUTLINE_FRAGMENT = R"(
uniform vec3 uCameraPosition;
uniform vec3 uHazeColor;
uniform vec2 uHazeRange;
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float haze = smoothstep(uHazeRange.x, uHazeRange.y, distance(vWorld, uCameraPosition));
  fragColor = vec4(mix(vColor.rgb, uHazeColor, haze * 0.6), 1.0);
}
)";

// Blob shadows as decals: a box around the space under a caster; each pixel it covers finds
// the surface already drawn there from the depth buffer and takes a shade by how close that
// surface lies to the spot under the caster.
inline constexpr const char* SHADOW_VERTEX = R"(
in vec3 aPosition;          // unit cube, -1..1
in vec4 iSpot;              // centre x, bottom y, centre z, radius
in vec4 iShape;             // reach, strength
uniform mat4 uViewProjection;
flat out vec4 vSpot;
flat out vec4 vShape;
void main() {
  float top = iSpot.y + 0.1;
  float bottom = iSpot.y - iShape.x;
  vec3 world = vec3(iSpot.x + aPosition.x * iSpot.w, mix(bottom, top, aPosition.y * 0.5 + 0.5),
                    iSpot.z + aPosition.z * iSpot.w);
  vSpot = iSpot;
  vShape = iShape;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";
inline constexpr const char* SHADOW_FRAGMENT = R"(
uniform sampler2D uDepth;
uniform mat4 uInverseViewProjection;
uniform vec2 uViewportSize;
uniform float uShadowStrength;
flat in vec4 vSpot;
flat in vec4 vShape;
out vec4 fragColor;
void main() {
  vec2 uv = gl_FragCoord.xy / uViewportSize;
  float depth = texture(uDepth, uv).r;
  if (depth >= 1.0) discard;
  vec4 clip = vec4(uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  vec4 world4 = uInverseViewProjection * clip;
  vec3 world = world4.xyz / world4.w;
  float r = length(world.xz - vSpot.xz) / vSpot.w;
  float below = vSpot.y - world.y;
  float falloff = 1.0 - smoothstep(0.3, 1.0, r);
  float height = (1.0 - smoothstep(0.0, vShape.x, below)) * smoothstep(-0.08, 0.0, below);
  float shade = uShadowStrength * vShape.y * falloff * height;
  fragColor = vec4(shade, 0.0, 0.0, 1.0);
}
)";

// The second shadow pass: over the parts of the screen the decals can reach (rectangles given
// in clip space), blend towards the shadow colour by the shade the first pass left (at half
// resolution or less: the spots are soft, so filtering hides it).
inline constexpr const char* SHADOW_APPLY_VERTEX = R"(
in vec2 aCorner;
void main() {
  gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";
inline constexpr const char* SHADOW_APPLY_FRAGMENT = R"(
uniform sampler2D uShade;
uniform vec2 uViewportSize;
uniform vec3 uShadowColor;
out vec4 fragColor;
void main() {
  float shade = texture(uShade, gl_FragCoord.xy / uViewportSize).r;
  if (shade <= 0.002) discard;
  fragColor = vec4(uShadowColor, shade);
}
)";

// Textured, coloured triangles: world sprites, text, particles and the UI canvas. Shapes, with
// their parameters (aShape.yzw, aShapeExtra):
//   0 plain;
//   1 rounded rectangle: corner radius, width, height in pixels;
//   2 radial fill: amount 0..1, start in turns clockwise from up, 1 for clockwise;
//     extra: centre (in the element's 0..1 square) and the sweep in turns.
// Edges are anti-aliased in the shader. A shape plus 16 ignores the texture, so untextured
// quads join any run.
inline constexpr const char* QUAD_VERTEX = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
in vec2 aLocal;
in vec4 aShape;
in vec4 aShapeExtra;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec4 vShapeExtra;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vShapeExtra = aShapeExtra;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";
inline constexpr const char* QUAD_FRAGMENT = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec4 vShapeExtra;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + vec2(radius);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
  vec4 color = vColor;
  int shape = int(vShape.x + 0.5);
  if (shape >= 16) {
    shape -= 16;
  } else {
    color *= texture(uTexture, vUv);
  }
  if (shape == 1) {
    vec2 size = vShape.zw;
    float d = RoundedBox((vLocal - 0.5) * size, size * 0.5, min(vShape.y, min(size.x, size.y) * 0.5));
    color.a *= clamp(0.5 - d, 0.0, 1.0);
  } else if (shape == 2) {
    vec2 p = vLocal - vShapeExtra.xy;
    float turn = atan(p.x, p.y) / 6.28318530718;
    float t = vShape.w > 0.5 ? fract(turn - vShape.z) : fract(vShape.z - turn);
    float limit = vShape.y * vShapeExtra.z;
    // One pixel measured along the arc; fwidth(turn) would flare where atan wraps around.
    float edge = max(length(fwidth(p)) / (6.28318530718 * max(length(p), 1e-4)), 1e-4);
    float inside = clamp((limit - t) / edge + 0.5, 0.0, 1.0);
    if (vShape.y >= 0.9999) inside = 1.0;
    color.a *= inside;
  }
  if (color.a <= 0.002) discard;
  fragColor = color;
}
)";

}  // namespace frontend::Shaders

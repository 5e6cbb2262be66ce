/*
 * Draws one frame of the scene with OpenGL: sky, ground, objects, props, water, then particles.
 * Init builds the shader programs and the fixed meshes and has to succeed before Draw is called.
 * Draw stores the frame's time and pose history in members that the passes read, and puts the
 * opaque passes before the blended ones. Ground, objects and props share the lit program, whose
 * uniforms keep their values between passes, so each pass depends on what the one before it set or
 * reset. Terrain meshes are cached by collider address and freed after a frame that did not use
 * them.
 */
#include "app/window/scene_renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/gl_api.h"
#include "app/window/object_look.h"
#include "app/window/pose_history.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_state.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene.h"

namespace tw::window {
namespace {

// One triangle that covers the screen, made from the vertex number alone: 0, 1 and 2 give (-1,-1),
// (3,-1) and (-1,3). The depth lies just inside the far plane, so the triangle is not clipped
// away.
constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.999999, 1.0);
}
)";

// Unprojects the pixel at the near and the far plane and takes the difference as the view
// direction. The floor of 0.05 under dir.y keeps the cloud coordinates finite near the horizon,
// where the clouds fade out anyway. The underwater brightness curve is the one in Fogged, so fully
// fogged surfaces melt into this backdrop; change both together.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 outColor;
uniform mat4 uInvViewProj;
uniform vec3 uSky, uHorizon, uCloud, uSunDir, uLight, uFogColor;
uniform int uUnderwater;
uniform float uTime;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 c;
  if (uUnderwater == 1) {
    // Inside the sea: brighter towards the surface, dark in the deep.
    c = uFogColor * mix(0.35, 1.25, smoothstep(-0.7, 0.9, dir.y));
  } else {
    float h = max(dir.y, 0.0);
    c = mix(uHorizon, uSky, pow(h, 0.45));
    float sun = max(dot(dir, uSunDir), 0.0);
    c += uLight * (pow(sun, 600.0) * 3.0 + pow(sun, 12.0) * 0.15);
    vec2 q = dir.xz / max(dir.y, 0.05) * 2.0 + vec2(uTime * 0.01, 0.0);
    float cloud = smoothstep(0.55, 1.0, sin(q.x * 1.3) * sin(q.y * 1.7 + sin(q.x)) * 0.5 + 0.5);
    c = mix(c, uCloud, cloud * 0.5 * smoothstep(0.0, 0.2, dir.y));
  }
  outColor = vec4(c, 1.0);
}
)";

// The bend is measured in model space along z: from z = 0.55 forwards k is 0 and the head stays
// still, while at z = -0.55 k is 1.1 and the swing is 1.21 times uSwimAmp. An amplitude of 0
// leaves the mesh rigid, which is how ground and props use this shader.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj, uModel;
uniform float uSwimPhase, uSwimAmp;
uniform vec3 uSwimAxis;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec3 p = aPos;
  // A wave that runs from head to tail and grows towards the tail: sideways for fish, up and
  // down for dolphins and seals.
  float k = clamp(0.55 - p.z, 0.0, 1.1);
  p += uSwimAxis * (sin(uSwimPhase - p.z * 6.0) * uSwimAmp * k * k);
  vec4 w = uModel * vec4(p, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(uModel) * aNormal;
  gl_Position = uViewProj * w;
}
)";

// Shared by the lit surfaces and the water: the fog of the scene look.
constexpr const char* kFogFunctions = R"(
uniform vec3 uCamPos, uFogColor;
uniform int uFogKind, uFogByDirection;
uniform vec3 uFog;  // start, end, density
vec3 Fogged(vec3 c, vec3 world) {
  vec3 ray = world - uCamPos;
  float d = length(ray);
  vec3 fogColor = uFogColor;
  // Inside the sea the haze is bright towards the surface and dark towards the deep, as the
  // backdrop is.
  if (uFogByDirection == 1) fogColor *= mix(0.35, 1.25, smoothstep(-0.7, 0.9, ray.y / max(d, 1e-4)));
  float clear = 1.0;
  if (uFogKind == 1) clear = abs(uFog.y - uFog.x) > 1e-6 ? (uFog.y - d) / (uFog.y - uFog.x) : (d >= uFog.y ? 0.0 : 1.0);
  else if (uFogKind == 2) clear = exp(-uFog.z * d);
  else if (uFogKind == 3) clear = exp(-(uFog.z * d) * (uFog.z * d));
  return mix(fogColor, c, clamp(clear, 0.0, 1.0));
}
)";

// Init joins this head, kFogFunctions and the body into one source. The #version line has to come
// first, and the body uses uCamPos and Fogged from the middle piece, so the order is fixed.
constexpr const char* kLitFragmentHead = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
out vec4 outColor;
uniform vec3 uColor, uSunDir, uLight, uAmbient;
uniform float uAlpha, uTime;
uniform int uDepthColor, uUnderwater, uCountershade;
)";

// Normals are turned towards the camera because Draw leaves face culling off and back faces are
// lit too. With uDepthColor set, uColor is ignored and the colour comes from world height: at y =
// -70, d is 0.5, halfway from sand to silt. Sunlight shrinks by exp(0.012 * y), so about 30
// percent is left at y = -100, while the ambient part does not fade. World height 0 counts as the
// sea surface here.
constexpr const char* kLitFragmentBody = R"(
void main() {
  vec3 n = normalize(vNormal);
  if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
  vec3 base = uColor;
  if (uDepthColor == 1) {
    // Sand in the shallows, dark silt in the deep, with a little ripple of patches.
    float d = clamp(-vWorld.y / 140.0, 0.0, 1.0);
    base = mix(vec3(0.78, 0.72, 0.52), vec3(0.16, 0.3, 0.32), d);
    base *= 0.88 + 0.12 * sin(vWorld.x * 0.21) * sin(vWorld.z * 0.17 + 1.3);
    // Slopes turn to rock, and faces away from the light above fall into shade.
    float slope = 1.0 - clamp(n.y, 0.0, 1.0);
    base = mix(base, vec3(0.36, 0.35, 0.33) * (1.0 - 0.55 * d), smoothstep(0.15, 0.5, slope));
    base *= 0.55 + 0.45 * max(dot(n, normalize(vec3(0.45, 1.0, 0.3))), 0.0);
  }
  if (uCountershade == 1) {
    // Animals are dark on the back and pale underneath, as sea animals are: the shape reads
    // from any side, the back from behind.
    base *= mix(1.45, 0.72, smoothstep(-0.8, 0.8, n.y));
    base = min(base, vec3(1.0));
  }
  // Light fades with depth under the surface.
  float reach = vWorld.y < 0.0 ? exp(vWorld.y * 0.012) : 1.0;
  float lambert = max(dot(n, uSunDir), 0.0);
  // Water scatters the daylight: some of it comes from every side, most from above.
  float scatter = vWorld.y < 0.0 ? 0.35 * (0.55 + 0.45 * n.y) : 0.0;
  vec3 c = base * (uAmbient + uLight * reach * (lambert + scatter));
  if (vWorld.y < 0.0 && n.y > 0.4) {
    float ca = sin(vWorld.x * 0.7 + uTime * 1.1) * sin(vWorld.z * 0.6 - uTime * 1.3 + sin(vWorld.x * 0.3));
    c += uLight * reach * 0.18 * pow(max(ca, 0.0), 3.0);
  }
  outColor = vec4(Fogged(c, vWorld), uAlpha);
}
)";

// Stretches the grid, which runs from -1 to 1, to uExtent on either side of uCenter and fixes it
// at world height 0. The lit shader takes the same height as sea level, so the two have to move
// together.
constexpr const char* kWaterVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform vec3 uCenter;
uniform float uExtent;
out vec3 vWorld;
void main() {
  vWorld = vec3(uCenter.x + aPos.x * uExtent, 0.0, uCenter.z + aPos.z * uExtent);
  gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// Joined with kFogFunctions like the lit shader; the camera position and fog uniforms are left out
// here because that piece declares them.
constexpr const char* kWaterFragmentHead = R"(#version 330 core
in vec3 vWorld;
out vec4 outColor;
uniform vec3 uSky, uSunDir, uLight, uWater, uAmbient;
uniform float uTime;
uniform int uUnderwater;
)";

// The surface is flat, and its ripples exist only in the normal n. From above, reflection grows
// from 4 percent looking straight down to full sky colour at a grazing angle. From below, up is
// the cosine of the angle to the normal: the sky window is fully open within about 44 degrees of
// it (0.72) and closed beyond about 52 (0.62).
constexpr const char* kWaterFragmentBody = R"(
void main() {
  vec3 v = normalize(vWorld - uCamPos);
  vec2 p = vWorld.xz;
  vec3 n = normalize(vec3(0.05 * sin(p.x * 0.35 + uTime * 1.2) + 0.03 * sin(p.y * 0.6 - uTime * 0.9), 1.0,
                          0.05 * sin(p.y * 0.3 + uTime * 1.0) + 0.03 * sin(p.x * 0.5 + p.y * 0.2)));
  vec3 c;
  float alpha = 1.0;
  if (uUnderwater == 0) {
    float facing = max(dot(-v, n), 0.0);
    float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 5.0);
    vec3 deep = uWater * 0.55 + uAmbient * vec3(0.05, 0.18, 0.2);
    c = mix(deep, uSky, fresnel);
    c += uLight * pow(max(dot(reflect(v, n), uSunDir), 0.0), 180.0) * 1.5;
    alpha = 0.92;
  } else {
    // From below: the sky shows through a bright window overhead; outside it the surface
    // mirrors the sea.
    float up = dot(v, n);
    float window = smoothstep(0.62, 0.72, up);
    vec3 mirror = uWater * 0.9;
    c = mix(mirror, mix(uWater * 2.0, uSky, 0.45) + uLight * 0.15, window);
    c += uLight * 0.1 * pow(max(sin(p.x * 0.8 + uTime) * sin(p.y * 0.7 - uTime * 1.4), 0.0), 4.0);
  }
  outColor = vec4(Fogged(c, vWorld), alpha);
}
)";

// Size falls with distance: in a view 720 pixels high uScale is 108, so a point at w = 18 is 6
// pixels wide. Nearer than w = 9 it stays at 12 pixels and beyond w = 72 at 1.5. The floor under w
// avoids dividing by zero at the camera.
constexpr const char* kPointVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;  // rgb, brightness
uniform mat4 uViewProj;
uniform float uScale;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  gl_PointSize = clamp(uScale / max(gl_Position.w, 0.1), 1.5, 12.0);
  vColor = aColor;
}
)";

// Rounds the square point off: solid out to 0.2 of its width from the middle, gone at 0.5. It
// needs blending switched on to show as a soft dot.
constexpr const char* kPointFragment = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
uniform vec3 uLight;
void main() {
  vec2 d = gl_PointCoord - 0.5;
  float a = 1.0 - smoothstep(0.2, 0.5, length(d));
  outColor = vec4(vColor.rgb * mix(uLight, vec3(1.0), 0.5) * vColor.a, a * 0.8);
}
)";

// The attribute offsets in Init and the values pushed in DrawParticles both follow this layout.
constexpr int kPointFloats = 7;  // position, colour, brightness

// A tile is the unit that DrawGround culls and draws; a full one holds 24 * 24 * 6 = 3456
// vertices. Smaller tiles cull more closely but cost more draw calls.
constexpr int kTerrainTile = 24;  // cells along a side of a terrain tile

// Whether a world box is at least partly inside the view: no frustum plane has all of it outside.
bool BoxInView(const glm::mat4& vp, glm::vec3 lo, glm::vec3 hi) {
  // glm stores columns, so after the transpose m[i] is row i of the matrix. The fourth row plus or
  // minus each of the others gives the six clip planes, with the inside on the positive side.
  const glm::mat4 m = glm::transpose(vp);
  const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (const glm::vec4& p : planes) {
    // Picks the box corner farthest along the plane's inward normal; if even that one is outside,
    // the whole box is. A box outside the view but not fully behind any single plane still passes,
    // which costs a draw and never hides anything visible.
    const glm::vec3 far(p.x >= 0.0f ? hi.x : lo.x, p.y >= 0.0f ? hi.y : lo.y, p.z >= 0.0f ? hi.z : lo.z);
    if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
  }
  return true;
}

// How far the fog lets anything show (beyond it less than half a percent of a colour is left).
float FogReach(const SceneLook& look, float farClip) {
  constexpr float kGone = 5.3f;  // -ln(0.005)
  // Without fog, or with values the formulas cannot use, the far plane is the limit. At a density
  // of 0.01 exponential fog reaches 530 units and the squared kind about 230.
  float reach = farClip;
  if (look.fogKind == SceneLook::kLinear && look.fogEnd > look.fogStart) reach = look.fogEnd;
  if (look.fogKind == SceneLook::kExponential && look.fogDensity > 0.0f) reach = kGone / look.fogDensity;
  if (look.fogKind == SceneLook::kExponentialSquared && look.fogDensity > 0.0f)
    reach = std::sqrt(kGone) / look.fogDensity;
  return std::min(reach, farClip);
}

// Callers skip a draw whose matrix holds a NaN or an infinity, so one broken transform costs that
// object alone.
bool FiniteMatrix(const glm::mat4& m) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (!std::isfinite(m[c][r])) return false;
    }
  }
  return true;
}

// Swim motion from the animation that drives the object: the strongest playing clip sets the
// tail beat's phase from its playhead, and its speed how strong the beat is.
void SwimOf(const platform::GameObject& o, float time, float& phase, float& amplitude) {
  // The gentle idle beat, kept when no Animation is found or none of its states is enabled.
  phase = time * 2.0f;
  amplitude = 0.03f;
  const auto* anim = o.GetComponentInParent<platform::Animation>();
  if (!anim) return;
  const platform::AnimationState* best = nullptr;
  for (const auto& s : anim->States()) {
    // The strict comparison keeps the first of several equally weighted states, so the choice does
    // not flicker between them.
    if (s->IsEnabled() && (!best || s->Weight() > best->Weight())) best = s.get();
  }
  if (!best) return;
  const float speed = std::isfinite(best->speed) ? std::fabs(best->speed) : 1.0f;
  // A clip without length has no playhead to divide by, so the running time stands in.
  const float normalized = best->Length() > 0.0f ? best->ClipTime() / best->Length() : time;
  // Two full waves per clip: halfway through, the phase is 0.5 * 2 * 2π = 2π, one whole beat. The
  // end of a clip meets its start at a multiple of 2π, so a loop shows no jump.
  phase = (std::isfinite(normalized) ? normalized : 0.0f) * 6.2831853f * 2.0f;
  // The beat is 0.09 at normal speed and stops growing at 0.165, from speed 2.5 on. Clips played
  // backwards count by the size of their speed.
  amplitude = 0.04f + 0.05f * std::min(speed, 2.5f);
}

}  // namespace

// The deletes go to the current GL context, so the renderer has to be destroyed while that context
// still exists.
SceneRenderer::~SceneRenderer() {
  if (!GlReady()) return;
  for (Mesh& m : shapes_) Free(m);
  for (Mesh& m : animals_) Free(m);
  for (auto& [key, t] : terrains_) Free(t.mesh);
  Free(quad_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (pointVao_) glDeleteVertexArrays(1, &pointVao_);
  if (pointVbo_) glDeleteBuffers(1, &pointVbo_);
}

bool SceneRenderer::Init(std::string& error) {
  const std::string lit = std::string(kLitFragmentHead) + kFogFunctions + kLitFragmentBody;
  const std::string water = std::string(kWaterFragmentHead) + kFogFunctions + kWaterFragmentBody;
  // The shaders are built before any mesh or buffer, so a failure returns with none of those
  // created.
  if (!sky_.Build(kSkyVertex, kSkyFragment, error) || !lit_.Build(kLitVertex, lit, error) ||
      !water_.Build(kWaterVertex, water, error) || !points_.Build(kPointVertex, kPointFragment, error)) {
    return false;
  }
  for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
    shapes_[static_cast<size_t>(s)] = Upload(BuildShape(static_cast<Shape>(s)));
  }
  // Starts at 1 and leaves slot 0 of animals_ without a mesh; DrawObjects looks in this array only
  // for plans other than None.
  for (int p = 1; p < static_cast<int>(BodyPlan::Count); ++p) {
    animals_[static_cast<size_t>(p)] = Upload(BuildAnimal(static_cast<BodyPlan>(p)));
  }
  // The water: a unit grid, so the fog and waves vary across it smoothly.
  ShapeMesh grid;
  constexpr int kCells = 32;
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) {
      auto at = [](int a, int b) {
        // Maps grid steps 0 to 32 onto -1 to 1, so step 16 is the middle. The water shader scales
        // this up, and at an extent of 4000 a cell is 250 units wide.
        return ShapeVertex{{a * 2.0f / kCells - 1.0f, 0.0f, b * 2.0f / kCells - 1.0f}, {0, 1, 0}};
      };
      grid.insert(grid.end(),
                  {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  }
  quad_ = Upload(grid);
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &pointVao_);
  glGenBuffers(1, &pointVbo_);
  glBindVertexArray(pointVao_);
  // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so the
  // buffer is bound first. DrawParticles can then refill the same buffer without setting the
  // attributes again.
  glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kPointFloats * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kPointFloats * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

// An empty list still gets a vertex array and a count of 0. Terrain relies on this: a nonzero vao
// means the mesh was built, even when there is nothing to draw.
SceneRenderer::Mesh SceneRenderer::Upload(const ShapeMesh& vertices) {
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ShapeVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                        reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
  glBindVertexArray(0);
  m.count = static_cast<int>(vertices.size());
  return m;
}

void SceneRenderer::Free(Mesh& m) {
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  // Clearing the handles lets a second Free do nothing and makes Terrain see the entry as not
  // built.
  m = Mesh{};
}

// Sets the uniforms the lit and water programs have in common; both callers make the program
// current with Use() first.
void SceneRenderer::SetLook(const ShaderProgram& p, const CameraView& view, const SceneLook& look) const {
  p.Set("uViewProj", view.ViewProjection());
  p.Set("uCamPos", view.position);
  p.Set("uFogColor", look.fogColor);
  p.Set("uFogKind", look.fogKind);
  p.Set("uFogByDirection", look.underwater ? 1 : 0);
  p.Set("uFog", glm::vec3(look.fogStart, look.fogEnd, look.fogDensity));
  p.Set("uSunDir", look.sunDirection);
  p.Set("uLight", look.lightColor);
  p.Set("uAmbient", look.ambient);
  p.Set("uTime", time_);
  p.Set("uUnderwater", look.underwater ? 1 : 0);
}

void SceneRenderer::Draw(const platform::Scene& scene, const CameraView& view, const SceneLook& look,
                         const PoseHistory* poses) {
  poses_ = poses;
  // Wrapped to an hour while still a double, since a float of a long running time would be too
  // coarse for smooth waves.
  time_ = static_cast<float>(std::fmod(scene.time.time, 3600.0));
  glViewport(0, 0, view.width, view.height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // glClear obeys the depth mask, so writing has to be on before the clear or last frame's depths
  // would stay.
  glDepthMask(GL_TRUE);
  // DrawWater switches blending on and nothing after it switches it off, so each frame starts by
  // undoing that.
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glClearColor(look.fogColor.x, look.fogColor.y, look.fogColor.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The sky comes first and writes no depth. The three passes after it share the lit program bound
  // below; water and particles come last because they blend with the colours already there.
  DrawSky(view, look);
  lit_.Use();
  SetLook(lit_, view, look);
  DrawGround(scene, view, look);
  DrawObjects(scene);
  DrawProps(scene);
  DrawWater(view, look);
  DrawParticles(scene, view, look);
}

void SceneRenderer::DrawSky(const CameraView& view, const SceneLook& look) {
  sky_.Use();
  sky_.Set("uInvViewProj", glm::inverse(view.ViewProjection()));
  sky_.Set("uSky", look.skyColor);
  sky_.Set("uHorizon", look.horizonColor);
  sky_.Set("uCloud", look.cloudColor);
  sky_.Set("uSunDir", look.sunDirection);
  sky_.Set("uLight", look.lightColor);
  sky_.Set("uFogColor", look.fogColor);
  sky_.Set("uUnderwater", look.underwater ? 1 : 0);
  sky_.Set("uTime", time_);
  // Without depth writes the sky leaves the cleared depth in place, so everything drawn later
  // covers it.
  glDepthMask(GL_FALSE);
  // The core profile refuses to draw without a bound vertex array, even when the shader reads no
  // attributes.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

// Returns the cached mesh for this collider and rebuilds it when the grid size or a sampled height
// has changed. The seen mark keeps the entry through the clean-up at the end of DrawGround.
const SceneRenderer::TerrainMesh& SceneRenderer::Terrain(const platform::TerrainCollider& t) {
  const std::vector<float>& h = t.Heights();
  size_t sig = std::hash<int>()(t.Columns()) * 31u + std::hash<int>()(t.Rows());
  // Hashes a spread of samples to keep this per-frame check cheap: 10000 heights are read in steps
  // of 156, which makes 65 samples. The max keeps the step from being 0 on small or empty grids.
  for (size_t i = 0; i < h.size(); i += std::max<size_t>(1, h.size() / 64))
    sig = sig * 131u + std::hash<float>()(h[i]);
  TerrainMesh& entry = terrains_[&t];
  entry.seen = true;
  if (entry.mesh.vao == 0 || entry.signature != sig) {
    Free(entry.mesh);
    entry.tiles.clear();
    const ShapeMesh all = BuildHeightField(t.Columns(), t.Rows(), h, t.CellSizeX(), t.CellSizeZ());
    // The cells come row after row, six corners each; regroup them tile by tile.
    const int cellsX = std::max(t.Columns() - 1, 0);
    const int cellsZ = std::max(t.Rows() - 1, 0);
    ShapeMesh tiled;
    tiled.reserve(all.size());
    // The regrouping below finds cells by position, so it needs the exact vertex count. On a
    // mismatch an empty mesh is stored, and the terrain is not tried again until its signature
    // changes.
    if (all.size() == static_cast<size_t>(cellsX) * static_cast<size_t>(cellsZ) * 6u) {
      for (int tz = 0; tz < cellsZ; tz += kTerrainTile) {
        for (int tx = 0; tx < cellsX; tx += kTerrainTile) {
          TerrainTile tile;
          tile.first = static_cast<int>(tiled.size());
          // Starts the box inside out, so the first vertex sets both corners.
          tile.lo = glm::vec3(1e30f);
          tile.hi = glm::vec3(-1e30f);
          // The min cuts tiles short at the edge: 100 cells across give tiles starting at 0, 24,
          // 48, 72 and 96, the last one 4 cells wide.
          for (int r = tz; r < std::min(tz + kTerrainTile, cellsZ); ++r) {
            for (int c = tx; c < std::min(tx + kTerrainTile, cellsX); ++c) {
              // With 100 cells in a row, the cell at row 2, column 3 starts at vertex (2 * 100 +
              // 3) * 6 = 1218.
              const size_t at =
                  (static_cast<size_t>(r) * static_cast<size_t>(cellsX) + static_cast<size_t>(c)) * 6u;
              for (size_t k = at; k < at + 6u; ++k) {
                tiled.push_back(all[k]);
                tile.lo = glm::min(tile.lo, all[k].position);
                tile.hi = glm::max(tile.hi, all[k].position);
              }
            }
          }
          // first and count mark the tile's run in the shared buffer, so DrawGround can draw it
          // without binding anything new.
          tile.count = static_cast<int>(tiled.size()) - tile.first;
          if (tile.count > 0) entry.tiles.push_back(tile);
        }
      }
    }
    entry.mesh = Upload(tiled);
    entry.signature = sig;
  }
  return entry;
}

void SceneRenderer::DrawGround(const platform::Scene& scene, const CameraView& view, const SceneLook& look) {
  // Marks every cached terrain as unused; Terrain sets the mark again for those met below, and the
  // loop at the end frees the rest. A terrain that is disabled or inactive for one frame therefore
  // loses its mesh and is rebuilt when it returns.
  for (auto& [key, t] : terrains_) t.seen = false;
  lit_.Set("uDepthColor", 1);
  lit_.Set("uAlpha", 1.0f);
  lit_.Set("uSwimAmp", 0.0f);
  lit_.Set("uColor", glm::vec3(1.0f));
  const glm::mat4 viewProj = view.ViewProjection();
  const float reach = FogReach(look, view.farClip);
  scene.ForEachObject([&](const platform::GameObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    if (const auto* t = o.GetComponent<platform::TerrainCollider>(); t && t->IsEnabled()) {
      const TerrainMesh& m = Terrain(*t);
      // The height field ignores rotation and scale (it never moves); only its origin counts.
      const glm::vec3 origin = o.transform.Position();
      lit_.Set("uModel", glm::translate(glm::mat4(1.0f), origin));
      glBindVertexArray(m.mesh.vao);
      for (const TerrainTile& tile : m.tiles) {
        const glm::vec3 lo = tile.lo + origin;
        const glm::vec3 hi = tile.hi + origin;
        // The point of the tile's box closest to the camera, which is the camera itself when it is
        // inside. If even that point lies beyond the fog's reach, the whole tile can be skipped.
        const glm::vec3 nearest = glm::clamp(view.position, lo, hi);
        if (glm::length(nearest - view.position) > reach || !BoxInView(viewProj, lo, hi)) continue;
        glDrawArrays(GL_TRIANGLES, tile.first, tile.count);
      }
    }
    // Tagged ground also shows its solid box colliders, in the same depth colours; triggers are
    // volumes rather than surfaces and are left out.
    if (!o.CompareTag("Ground")) return;
    std::vector<platform::BoxCollider*> boxes;
    o.GetComponents(boxes);
    for (const platform::BoxCollider* b : boxes) {
      if (!b->IsEnabled() || b->isTrigger) continue;
      // Centre and size are in the object's own space, so they are applied inside its world matrix
      // and follow its rotation and scale.
      const glm::mat4 model =
          glm::scale(glm::translate(o.transform.LocalToWorldMatrix(), b->center), b->size);
      if (!FiniteMatrix(model)) continue;
      lit_.Set("uModel", model);
      const Mesh& m = shapes_[static_cast<size_t>(Shape::Box)];
      glBindVertexArray(m.vao);
      glDrawArrays(GL_TRIANGLES, 0, m.count);
    }
  });
  for (auto it = terrains_.begin(); it != terrains_.end();) {
    if (!it->second.seen) {
      Free(it->second.mesh);
      // erase returns the next entry, so the loop moves on without touching the removed one. The
      // key is just an address here and is not followed, since its collider may be gone.
      it = terrains_.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneRenderer::DrawObjects(const platform::Scene& scene) {
  lit_.Set("uDepthColor", 0);
  std::vector<platform::Renderer*> renderers;
  scene.ForEachObject([&](const platform::GameObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    renderers.clear();
    o.GetComponents(renderers);
    for (const platform::Renderer* r : renderers) {
      // A renderer without a material still shows: the game's data has no art to give it.
      if (!r->IsActiveAndEnabled()) continue;
      const ObjectLook look = ObjectLook::Of(*r);
      // With a pose history the object is drawn between its last two physics steps; without one,
      // where its transform stands now. The proportions are applied last, so they stretch the mesh
      // along its own axes.
      const glm::mat4 model =
          glm::scale(poses_ ? poses_->DrawMatrix(o) : o.transform.LocalToWorldMatrix(), look.proportions);
      if (!FiniteMatrix(model)) continue;
      const Shape shape = look.shape;
      float phase = 0.0f;
      float amplitude = 0.0f;
      const SwimStyle style = look.plan != BodyPlan::None ? SwimStyleOf(look.plan) : SwimStyle::Sideways;
      // Anything that is neither a fish body nor an animal keeps an amplitude of 0 and is drawn
      // rigid.
      if (shape == Shape::FishBody || look.plan != BodyPlan::None) SwimOf(o, time_, phase, amplitude);
      // Still animals keep a trace of movement: 0.09 becomes 0.0135.
      if (style == SwimStyle::Still) amplitude *= 0.15f;
      lit_.Set("uModel", model);
      lit_.Set("uColor", look.color);
      lit_.Set("uAlpha", 1.0f);
      lit_.Set("uSwimPhase", phase);
      lit_.Set("uSwimAmp", amplitude);
      lit_.Set("uSwimAxis", style == SwimStyle::UpDown ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
      lit_.Set("uCountershade", look.plan != BodyPlan::None ? 1 : 0);
      const Mesh& m = look.plan != BodyPlan::None ? animals_[static_cast<size_t>(look.plan)]
                                                  : shapes_[static_cast<size_t>(shape)];
      glBindVertexArray(m.vao);
      glDrawArrays(GL_TRIANGLES, 0, m.count);
    }
  });
  // Uniforms outlive the pass. DrawProps and the next frame's DrawGround do not set uCountershade,
  // so without this reset they would take on the last animal's shading.
  lit_.Set("uSwimAmp", 0.0f);
  lit_.Set("uCountershade", 0);
}

// Sets the matrix and colour and nothing else; the lit program has to be current, with the other
// uniforms as DrawProps leaves them.
void SceneRenderer::DrawShape(Shape shape, const glm::mat4& model, glm::vec3 color) {
  if (!FiniteMatrix(model)) return;
  lit_.Set("uModel", model);
  lit_.Set("uColor", color);
  const Mesh& m = shapes_[static_cast<size_t>(shape)];
  glBindVertexArray(m.vao);
  glDrawArrays(GL_TRIANGLES, 0, m.count);
}

// Gives dens and chests that have no Renderer a visible body built from basic shapes. Objects with
// a Renderer are skipped, as DrawObjects has dealt with them.
void SceneRenderer::DrawProps(const platform::Scene& scene) {
  lit_.Set("uDepthColor", 0);
  lit_.Set("uAlpha", 1.0f);
  lit_.Set("uSwimAmp", 0.0f);
  scene.ForEachObject([&](const platform::GameObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed() || o.GetComponent<platform::Renderer>()) return;
    // Takes position and rotation but not scale, so props have the fixed sizes below whatever the
    // object's scale is.
    const glm::mat4 at =
        glm::translate(glm::mat4(1.0f), o.transform.Position()) * glm::mat4_cast(o.transform.Rotation());
    if (o.CompareTag("Den") && !o.GetComponent<platform::Collider>()) {
      // The den's centre: a dark hollow ringed by boulders, the same for every den.
      DrawShape(Shape::Sphere, glm::scale(at, glm::vec3(7.0f, 1.6f, 7.0f)), glm::vec3(0.12f, 0.1f, 0.09f));
      for (int i = 0; i < 9; ++i) {
        const float a = static_cast<float>(i) / 9.0f * 6.2831853f;
        // The size depends on the boulder's number alone, so it stays the same from frame to
        // frame: between 1.4 and 3.8, with number 1 at about 3.5.
        const float size = 2.6f + 1.2f * std::sin(static_cast<float>(i) * 2.3f);
        const glm::mat4 rock =
            glm::scale(glm::translate(at, glm::vec3(std::cos(a) * 6.5f, 0.4f, std::sin(a) * 6.5f)),
                       glm::vec3(size, size * 0.8f, size));
        DrawShape(Shape::Sphere, rock, glm::vec3(0.38f, 0.36f, 0.33f) * (0.85f + 0.1f * std::cos(a * 3.0f)));
      }
      return;
    }
    for (const auto& c : o.Components()) {
      // Found by type name, so the text has to match what TypeName() returns letter for letter.
      if (c->TypeName() != "TresureChestScript") continue;
      DrawShape(Shape::Box, glm::scale(at, glm::vec3(2.0f, 1.2f, 1.3f)), glm::vec3(0.66f, 0.42f, 0.2f));
      // The band is 0.05 wider and deeper than the box, so its sides stand clear of the box's
      // faces and do not flicker against them.
      DrawShape(Shape::Box,
                glm::scale(glm::translate(at, glm::vec3(0.0f, 0.2f, 0.0f)), glm::vec3(2.05f, 0.18f, 1.35f)),
                glm::vec3(0.9f, 0.72f, 0.25f));
      break;
    }
  });
}

void SceneRenderer::DrawWater(const CameraView& view, const SceneLook& look) {
  water_.Use();
  SetLook(water_, view, look);
  water_.Set("uSky", look.skyColor);
  water_.Set("uWater", look.waterColor);
  // Centred under the camera and as wide as it sees, so the surface never ends in view.
  water_.Set("uCenter", glm::vec3(std::floor(view.position.x / 64.0f) * 64.0f, 0.0f,
                                  std::floor(view.position.z / 64.0f) * 64.0f));
  water_.Set("uExtent", std::min(view.farClip, 4000.0f));
  // Blending is left on after this pass because DrawParticles needs it and does not switch it on
  // itself.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(quad_.vao);
  glDrawArrays(GL_TRIANGLES, 0, quad_.count);
}

void SceneRenderer::DrawParticles(const platform::Scene& scene, const CameraView& view,
                                  const SceneLook& look) {
  // The particle state is a count; where each one floats is the front-end's to make up. A system
  // with a sphere volume (a krill cloud) fills it and drifts about in it; others rise as bubbles.
  pointData_.clear();
  const float t = time_;
  scene.ForEachObject([&](const platform::GameObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    const auto* p = o.GetComponent<platform::ParticleSystem>();
    if (!p || !p->IsEnabled()) return;
    const glm::vec3 origin = poses_ ? poses_->DrawPose(o).position : o.transform.Position();
    // The cap bounds the work and the buffer for each system, whatever count it reports.
    const int n = std::min(p->ParticleCount(), 2000);
    const auto* volume = o.GetComponent<platform::SphereCollider>();
    const glm::vec3 scale = glm::abs(o.transform.LossyScale());
    // The largest axis scales the radius, so the volume stays a sphere under uneven scaling.
    const float radius = volume ? volume->radius * std::max({scale.x, scale.y, scale.z}) : 0.0f;
    const bool cloud = std::isfinite(radius) && radius > 0.1f;
    std::string lower = o.name;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const glm::vec3 tint = lower.find("krill") != std::string::npos   ? glm::vec3(1.0f, 0.55f, 0.45f)
                           : lower.find("blood") != std::string::npos ? glm::vec3(0.8f, 0.1f, 0.1f)
                                                                      : glm::vec3(1.0f);
    for (int i = 0; i < n; ++i) {
      // Multiplying by a large odd number scatters neighbouring indices, and the name's length
      // shifts the pattern between systems. Nothing here depends on time, so a particle keeps its
      // place from frame to frame.
      const uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(o.name.size() * 97u);
      // Separate bit ranges feed the three values: bits 0 to 9 the angle, 10 to 19 the distance r,
      // 20 to 27 the offset k.
      const float a = static_cast<float>(h & 1023u) / 1023.0f * 6.2831853f;
      const float r = static_cast<float>((h >> 10) & 1023u) / 1023.0f;
      const float k = static_cast<float>((h >> 20) & 255u) / 255.0f;
      glm::vec3 q;
      float bright = 1.0f;
      if (cloud) {
        // A point in the sphere (denser in the middle), wandering a little.
        const float up = k * 2.0f - 1.0f;
        // The sideways length that makes a unit direction with up: 0.6 gives 0.8. The max keeps
        // rounding from putting a negative number under the root.
        const float flat = std::sqrt(std::max(0.0f, 1.0f - up * up));
        const float d = radius * std::cbrt(r) * 0.9f;
        q = origin + d * glm::vec3(std::cos(a) * flat, up, std::sin(a) * flat) +
            0.4f * glm::vec3(std::sin(t * 0.7f + k * 9.0f), std::sin(t * 0.5f + a),
                             std::cos(t * 0.6f + r * 7.0f));
      } else {
        // Each bubble repeats its rise about every 3.3 seconds, and k spreads the starting
        // moments. It climbs from 0.5 below the origin to 2 above while its brightness falls from
        // 1 to 0.3, then starts again at the bottom.
        const float life = std::fmod(t * 0.3f + k, 1.0f);
        q = origin + glm::vec3(std::cos(a) * r * 1.5f, life * 2.5f - 0.5f, std::sin(a) * r * 1.5f);
        bright = 1.0f - life * 0.7f;
      }
      pointData_.insert(pointData_.end(), {q.x, q.y, q.z, tint.x, tint.y, tint.z, bright});
    }
  });
  if (pointData_.empty()) return;
  points_.Use();
  points_.Set("uViewProj", view.ViewProjection());
  points_.Set("uScale", static_cast<float>(view.height) * 0.15f);
  points_.Set("uLight", look.lightColor);
  // Without this the driver ignores gl_PointSize and draws points at a fixed size.
  glEnable(GL_PROGRAM_POINT_SIZE);
  // Particles are still tested against the scene's depth but write none, so their soft edges do
  // not cut holes into those behind.
  glDepthMask(GL_FALSE);
  glBindVertexArray(pointVao_);
  glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
  // Replaces the whole store each frame, so the driver need not wait for a draw still reading the
  // old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pointData_.size() * sizeof(float)), pointData_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(pointData_.size() / kPointFloats));
  glDepthMask(GL_TRUE);
}

}  // namespace tw::window

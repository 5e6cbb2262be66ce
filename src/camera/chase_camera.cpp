/*
 * Each late update runs OrbitStep, which turns touches into a wanted yaw, pitch and distance,
 * eases the live values towards them, shortens the distance when something blocks the view, and
 * then places the camera. The order matters: the pinch decides whether a drag may run, the drag
 * decides whether the target is turned, and the final height decides whether the underwater
 * effects switch. originRotation and wanted_distance hold what is asked for, input_rotation and
 * distance what is shown. The setters mostly change the asked-for side or mode flags, which the
 * next step picks up.
 */
#include "camera/chase_camera.h"

#include <cmath>

#include "camera/camera_water_distortion.h"
#include "core/save_keys.h"
#include "core/sim_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/math.h"
#include "platform/data/field_list.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preferences.h"
#include "platform/render/material.h"
#include "platform/render/projector.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_system.h"
#include "player/player_controller.h"
#include "world/depth.h"

namespace tw::camera {

namespace math = platform::math;

namespace {

// A finger's movement in orbit units: hundredths of the screen's height, so a drag turns the
// camera the same on every screen.
glm::vec2 DragMovement(const platform::Scene& scene, glm::vec2 pixels) {
  // On a screen 1080 high, a drag of 108 pixels gives 10 units, which HandleDrag turns into 30
  // degrees of yaw. A height of zero gives no movement instead of a division by zero.
  const float height = platform::UISystem::Of(const_cast<platform::Scene&>(scene)).screenSize.y;
  return height > 0.0f ? pixels * (100.0f / height) : glm::vec2(0.0f);
}

bool Free(const platform::Input& input, const platform::Touch& t) {
  return !input.IsTouchOverHud(t.fingerId);
}

}  // namespace

const platform::MethodTable& ChaseCamera::Methods() const {
  using platform::MethodTable;
  // Built once, on first use, and shared by all instances. Invoke in SetUnderwater names
  // DisableEnterWaterParticles by string, so that entry and the string must stay the same.
  static const MethodTable table([](MethodTable& t) {
    t.Add("DisableEnterWaterParticles", &ChaseCamera::DisableEnterWaterParticles);
    t.Add("LockCamera", &ChaseCamera::LockCamera);
    t.Add("FreeCamera", &ChaseCamera::FreeCamera);
    t.Add("TurnCausticsOn", &ChaseCamera::TurnCausticsOn);
    t.Add("TurnCausticsOff", &ChaseCamera::TurnCausticsOff);
  });
  return table;
}

void ChaseCamera::Describe(platform::FieldList<ChaseCamera>& f) {
  f.Add("target", &ChaseCamera::target);
  f.Add("targetTag", &ChaseCamera::targetTag);
  f.Add("collisionLayers", &ChaseCamera::collisionLayers).LayerMask();
  f.Add("allowRotation", &ChaseCamera::allowRotation);
  f.Add("invertX", &ChaseCamera::invertX);
  f.Add("invertY", &ChaseCamera::invertY);
  f.Add("stayBehindTarget", &ChaseCamera::stayBehindTarget);
  f.Add("targetOffset", &ChaseCamera::targetOffset);
  f.Add("fadeObjects", &ChaseCamera::fadeObjects);
  f.Add("fadeDistance", &ChaseCamera::fadeDistance);
  f.Add("objectsToFade", &ChaseCamera::objectsToFade);
  f.Add("originRotation", &ChaseCamera::originRotation);
  f.Add("returnSmoothing", &ChaseCamera::returnSmoothing);
  f.Add("distance", &ChaseCamera::distance).Min(0);
  f.Add("minDistance", &ChaseCamera::minDistance).Min(0);
  f.Add("maxDistance", &ChaseCamera::maxDistance).Min(0);
  f.Add("zoomSpeed", &ChaseCamera::zoomSpeed);
  f.Add("zoomSmoothing", &ChaseCamera::zoomSmoothing);
  f.Add("zoomInvert", &ChaseCamera::zoomInvert);
  f.Add("minAngle", &ChaseCamera::minAngle);
  f.Add("maxAngle", &ChaseCamera::maxAngle);
  f.Add("controllable", &ChaseCamera::controllable);
  f.Add("volumeUpSoundClip", &ChaseCamera::volumeUpSoundClip);
  f.Add("volumeDownSoundClip", &ChaseCamera::volumeDownSoundClip);
  f.Add("myPlayer", &ChaseCamera::myPlayer);
  f.Add("curYOffset", &ChaseCamera::curYOffset);
  f.Add("lockedCamera", &ChaseCamera::lockedCamera);
  f.Add("causticEffects", &ChaseCamera::causticEffects);
  f.Add("lightningAudio", &ChaseCamera::lightningAudio);
  f.Add("waterSurfaceTransform", &ChaseCamera::waterSurfaceTransform);
  f.Add("underwaterBubbles", &ChaseCamera::underwaterBubbles);
  f.Add("camEnterWaterParticles", &ChaseCamera::camEnterWaterParticles);
  f.Add("camWaterDistortion", &ChaseCamera::camWaterDistortion);
}

// --- Setters ---------------------------------------------------------------------------------

void ChaseCamera::ExternallyEditRotation(float pitchDelta, float yawDelta) {
  // originRotation holds yaw in x and pitch in y, the reverse of the parameter order. Only pitch
  // is limited here; yaw is wrapped in the next step. The flag follows the pitch change alone,
  // because it is what holds off the pitch settling in free flight.
  originRotation.x += yawDelta;
  originRotation.y = math::Clamp(originRotation.y + pitchDelta, minAngle, maxAngle);
  isExternallyRotating = pitchDelta != 0.0f;
}

void ChaseCamera::SetFreeFlight(bool value) {
  isFreeFlight = value;
  // Free flight turns the target to the orbit's yaw even in the free style, where the two may
  // differ widely. Taking the target's yaw first keeps it from snapping round to wherever the
  // camera was looking.
  if (!lockedCamera) {
    if (platform::GameObject* t = target.Get()) originRotation.x = t->transform.EulerAngles().y;
  }
}

void ChaseCamera::SetYOffset(float value) {
  curYOffset = value;
  targetOffset.y = value;
}

void ChaseCamera::SetOrbitMode(bool value) {
  isOrbiting = value;
  // Derived from curYOffset, not from the current offset, so repeated calls don't keep halving it:
  // an offset of 2 gives 1 while orbiting and 2 again afterwards.
  targetOffset.y = value ? curYOffset * 0.5f : curYOffset;
}

void ChaseCamera::SetWaterState(bool inWater, float level) {
  isInWater = inWater;
  curWaterLevel = level;
}

void ChaseCamera::LockCamera() {
  lockedCamera = true;
  SaveInt(core::keys::kCameraStyle, 0);
  PlayClick(volumeUpSoundClip);
}

void ChaseCamera::FreeCamera() {
  lockedCamera = false;
  SaveInt(core::keys::kCameraStyle, 1);
  PlayClick(volumeDownSoundClip);
  // With isPOV off, OrbitStep goes back to writing the camera's transform.
  isPOV = false;
}

void ChaseCamera::SetCaustics(bool on) {
  isCausticsOn = on;
  // The projector needs both the setting and the camera under water. Turned on above the surface,
  // the setting is only remembered, and SetUnderwater lights the projector on the way down.
  if (platform::Projector* p = causticEffects.Get()) p->SetEnabled(on && isUnderwater);
}

void ChaseCamera::TurnCausticsOn() {
  SetCaustics(true);
  SaveInt(core::keys::kCaustics, 1);
  PlayClick(volumeUpSoundClip);
}

void ChaseCamera::TurnCausticsOff() {
  SetCaustics(false);
  SaveInt(core::keys::kCaustics, 0);
  PlayClick(volumeDownSoundClip);
}

void ChaseCamera::SaveInt(std::string_view key, int value) {
  // Without a manager the choice isn't stored, but the live switch made by the caller still holds.
  if (core::SimManager* sim = core::SimManager::instance) sim->Prefs().SetInt(core::keys::Global(key), value);
}

void ChaseCamera::PlayClick(const std::string& clip) {
  auto* source = gameObject.GetComponent<platform::AudioSource>();
  if (!source || clip.empty()) return;
  if (auto c = platform::AudioSystem::Of(scene).FindClip(clip)) source->PlayOneShot(std::move(c));
}

// --- Water -----------------------------------------------------------------------------------

void ChaseCamera::SetUnderwater(bool state) {
  // OrbitStep calls this every step, so only a change of state may go on. Otherwise the delayed
  // call would be queued again each frame and the saved fog distances would be overwritten with
  // underwater ones.
  if (state == isUnderwater) return;
  isUnderwater = state;
  platform::RenderSettings& fog = platform::RenderSystem::Of(scene).settings;
  core::SimManager* sim = core::SimManager::instance;
  auto setActive = [](const platform::Ref<platform::GameObject>& o, bool active) {
    if (platform::GameObject* g = o.Get()) g->SetActive(active);
  };
  if (state) {
    if (isCausticsOn) {
      if (platform::Projector* p = causticEffects.Get()) p->SetEnabled(true);
    }
    if (platform::AudioSource* a = lightningAudio.Get()) a->SetVolume(0.1f);
    if (platform::GameObject* w = waterSurfaceTransform.Get())
      w->transform.SetEulerAngles({180.0f, 0.0f, 0.0f});
    normFogStart = fog.fogStartDistance;
    normFogEnd = fog.fogEndDistance;
    fog.fogStartDistance = -5.0f;
    setActive(underwaterBubbles, true);
    setActive(camEnterWaterParticles, true);
    Invoke("DisableEnterWaterParticles", 2.0f);
    if (sim) sim->depth.SetUnderwaterFog();
  } else {
    if (isCausticsOn) {
      if (platform::Projector* p = causticEffects.Get()) p->SetEnabled(false);
    }
    if (platform::AudioSource* a = lightningAudio.Get()) a->SetVolume(1.0f);
    if (platform::GameObject* w = waterSurfaceTransform.Get())
      w->transform.SetEulerAngles({0.0f, 0.0f, 0.0f});
    fog.fogStartDistance = 20.0f;
    fog.fogEndDistance = normFogEnd;
    setActive(underwaterBubbles, false);
    setActive(camEnterWaterParticles, false);
    // Runs after the fog distances above are written, so whatever it sets there is what stands.
    if (sim) sim->depth.SetNormalFog();
    if (CameraWaterDistortion* d = camWaterDistortion.Get()) d->SplashCamera();
  }
}

void ChaseCamera::DisableEnterWaterParticles() {
  // After surfacing there is nothing left to do, as SetUnderwater has already switched the
  // particles off.
  if (!isUnderwater) return;
  if (platform::GameObject* p = camEnterWaterParticles.Get()) p->SetActive(false);
}

// --- Frame -----------------------------------------------------------------------------------

void ChaseCamera::Start() {
  // Both smoothed pairs start out equal, so the first steps don't glide in from a zero distance or
  // angle.
  wanted_distance = distance;
  input_rotation = originRotation;
  core::SimManager* sim = core::SimManager::instance;
  if (!sim) return;
  const platform::Preferences& prefs = sim->Prefs();
  if (prefs.GetInt(core::keys::Global(core::keys::kCameraStyle)) == 1) lockedCamera = false;
  if (prefs.GetInt(core::keys::Global(core::keys::kCaustics)) == 1) TurnCausticsOn();
}

void ChaseCamera::Update() {
  if (!target) {
    if (!targetTag.empty()) target = scene.FindWithTag(targetTag);
    return;
  }
  // Alpha rises over one unit of distance: with a fadeDistance of 1.5 the objects are invisible at
  // 1.5 or nearer, half faded at 2 and opaque from 2.5. With fadeObjects off it is 1, which also
  // restores objects faded earlier.
  const float alpha = fadeObjects ? math::Clamp(distance - fadeDistance, 0.0f, 1.0f) : 1.0f;
  for (const auto& ref : objectsToFade) {
    platform::Renderer* r = ref.Get();
    if (!r || !r->sharedMaterial) continue;
    platform::Material& m = r->OwnMaterial();
    platform::Color c = m.MainColor();
    if (c.a == alpha) continue;
    c.a = alpha;
    m.SetMainColor(c);
  }
}

void ChaseCamera::LateUpdate() { OrbitStep(scene.time.deltaTime); }

void ChaseCamera::HandlePinch() {
  const platform::Input* input = scene.GetSystem<platform::Input>();
  if (!input || input->TouchCount() <= 1) {
    zooming = false;
    return;
  }
  int free = 0;
  for (const platform::Touch& t : input->Touches()) free += Free(*input, t) ? 1 : 0;
  // One finger on the HUD rules out the pinch altogether. zooming keeps its value here and is
  // cleared only when at most one touch is left, so a pinch doesn't turn into a drag midway.
  if (free < 2 || free != input->TouchCount()) return;
  const platform::Touch& a = input->GetTouch(0);
  const platform::Touch& b = input->GetTouch(1);
  auto ended = [](const platform::Touch& t) {
    return t.phase == platform::TouchPhase::Ended || t.phase == platform::TouchPhase::Canceled;
  };
  if (ended(a) || ended(b)) return;
  zooming = true;
  const float d = glm::length(a.position - b.position);
  // A new finger only sets the baseline; measuring against the gap of an earlier pinch would make
  // the zoom jump. Afterwards, at a zoomSpeed of 0.01, a gap growing from 300 to 340 pixels adds
  // 0.4 to the wanted distance, or takes it off with zoomInvert.
  if (a.phase == platform::TouchPhase::Began || b.phase == platform::TouchPhase::Began) {
    previous_distance = d;
  } else if (a.phase == platform::TouchPhase::Moved || b.phase == platform::TouchPhase::Moved) {
    const float change = (d - previous_distance) * zoomSpeed;
    wanted_distance += zoomInvert ? -change : change;
    previous_distance = d;
  }
}

bool ChaseCamera::HandleDrag() {
  const platform::Input* input = scene.GetSystem<platform::Input>();
  if (!allowRotation || !controllable || zooming || !input || input->TouchCount() < 1) return false;
  const platform::Touch* finger = nullptr;
  for (const platform::Touch& t : input->Touches()) {
    // With several free touches the last in the list wins. A finger resting still also counts as a
    // drag, so the target isn't turned while the view is held.
    if (Free(*input, t)) finger = &t;
  }
  if (!finger) return false;
  if (finger->phase == platform::TouchPhase::Moved) {
    const glm::vec2 move = DragMovement(scene, finger->deltaPosition);
    originRotation.x += move.x * (invertX ? -3.0f : 3.0f);
    originRotation.y += move.y * (invertY ? 2.0f : -2.0f);
  } else if (finger->phase == platform::TouchPhase::Ended && lockedCamera) {
    // In the locked style a drag only looks around: on release the wanted yaw returns to the
    // target's and the smoothing swings the camera back, while the pitch stays.
    if (platform::GameObject* t = target.Get()) originRotation.x = t->transform.EulerAngles().y;
  }
  originRotation.y = math::Clamp(originRotation.y, minAngle, maxAngle);
  return true;
}

void ChaseCamera::WrapYaw() {
  float& yaw = originRotation.x;
  if (!std::isfinite(yaw)) yaw = 0.0f;
  // A yaw of 190 becomes -170. A smoothed yaw of 185 would then be 355 degrees away, so it becomes
  // -175, the same direction but only 5 degrees off. A value that isn't finite is replaced, since
  // it would otherwise spread through every later step.
  if (yaw < -180.0f || yaw > 180.0f) yaw = math::DeltaAngle(0.0f, yaw);
  // Keep the smoothed yaw within half a turn of the wanted one, so smoothing turns the short way.
  float& smoothed = input_rotation.x;
  if (!std::isfinite(smoothed)) smoothed = yaw;
  if (std::fabs(smoothed - yaw) > 180.0f) smoothed = yaw + math::DeltaAngle(yaw, smoothed);
}

void ChaseCamera::ApplyHeading(bool touchRotating) {
  platform::GameObject* t = target.Get();
  // Being locked on while hunting leaves the target's heading alone in the locked style; free
  // flight steers regardless. A drag suspends both, so the view can turn without the body.
  const bool steers = (lockedCamera && (allowRotation || !isHunting)) || isFreeFlight;
  if (steers && !touchRotating && t) {
    const float yaw = originRotation.x;
    if (isGrounded) {
      t->transform.SetRotation(math::Euler(0.0f, yaw, 0.0f));
    } else if (isFreeFlight) {
      // A pitch of 12 is the resting view in free flight, the value OrbitStep settles on, so
      // taking 12 off leaves the body level there; a pitch of 30 tilts it by 18.
      t->transform.SetRotation(math::Euler(originRotation.y - 12.0f, yaw, 0.0f));
    } else if (!isOrbiting) {
      // The quaternion's x and z read as degrees are tiny: this keeps the body level.
      const glm::quat q = t->transform.Rotation();
      t->transform.SetRotation(math::Euler(q.x, yaw, q.z));
    }
    if (stayBehindTarget && !isOrbiting) {
      originRotation.x = math::LerpAngle(originRotation.x, t->transform.EulerAngles().y, returnSmoothing);
    }
  }
  // Wrapped on every path: a yaw left to grow would make a later snap spin the long way round.
  WrapYaw();
}

float ChaseCamera::CollisionDistance(const glm::vec3& pivot, const glm::quat& pivotRotation) const {
  const platform::PhysicsWorld* world = scene.GetSystem<platform::PhysicsWorld>();
  if (!world || isOrbiting) return -1.0f;
  const glm::vec3 offset(targetOffset.x, targetOffset.y, 0.0f);
  const glm::vec3 lookAt = pivot + pivotRotation * offset;
  const float xOffset = targetOffset.x;
  // The line is tested out to the wanted distance plus 0.2, not to the current one. A line ending
  // at a camera already pulled in would stop short of the obstacle, find the view clear and let
  // the camera drift back into it.
  const glm::vec3 wanted = pivot + rotation * glm::vec3(0.0f, 0.0f, -0.2f - wanted_distance) +
                           pivotRotation * glm::vec3(xOffset, targetOffset.y, 0.0f);
  const platform::GameObject* t = target.Get();
  const platform::Rigidbody* own = t ? t->GetComponent<platform::Rigidbody>() : nullptr;
  platform::RaycastHit hit;
  // Triggers (water, den volumes) never block the view; the target's own body neither.
  if (!world->Linecast(lookAt, wanted, hit, static_cast<platform::LayerMask>(collisionLayers),
                       platform::QueryTriggerInteraction::Ignore, own)) {
    return -1.0f;
  }
  // Stops half a unit before the hit: one 3 units away gives 2.5, while one at 0.9 gives 0.7, the
  // least allowed. Results are thus positive, which leaves -1 free to mean a clear view.
  return math::Clamp(glm::length(hit.point - lookAt) - 0.5f, 0.7f, 10.0f);
}

void ChaseCamera::OrbitStep(float dt) {
  platform::GameObject* t = target.Get();
  if (!t) return;
  // 1-2. Pinch.
  if (controllable) HandlePinch();
  // Clamped every step so that pinching past a limit doesn't build up an excess that must be
  // undone before the zoom responds again.
  wanted_distance = math::Clamp(wanted_distance, minDistance, maxDistance);
  // 3. Drag, or the slow orbit and the pitch settling in free flight.
  const bool dragged = HandleDrag();
  if (!dragged) {
    if (isOrbiting) {
      originRotation.x -= 0.3f;
    } else if (lockedCamera && isFreeFlight && !(isExternallyRotating && allowRotation)) {
      // At a dt of 0.02 this covers a tenth of the gap, taking a pitch of 32 to 30. Pitch being
      // changed from outside is left alone unless rotation is locked.
      originRotation.y = math::Lerp(originRotation.y, 12.0f, dt * 5.0f);
    }
  }
  // 4. The target's heading.
  ApplyHeading(dragged);
  // 5. Smoothing.
  returnSmoothing = math::Clamp(returnSmoothing, 1.0f, 9999.0f);
  // The weight is capped at 1 because glm::mix doesn't limit it: a long frame or a high
  // returnSmoothing then lands on the wanted angles instead of overshooting.
  input_rotation = glm::mix(input_rotation, originRotation, math::Clamp01(returnSmoothing * dt));
  rotation = math::Euler(input_rotation.y, input_rotation.x, 0.0f);
  // 6. Zoom.
  distance = math::Clamp(math::Lerp(distance, wanted_distance, dt * zoomSmoothing), minDistance, maxDistance);
  // 7. Scenery between the pivot and the camera pulls it in.
  const glm::vec3 pivot = t->transform.Position();
  const glm::quat pivotRotation = t->transform.Rotation();
  // Applied after the zoom limits, so an obstacle may bring the camera nearer than minDistance. It
  // replaces the smoothed distance itself; once the view is clear, the camera glides out from
  // there.
  if (const float pulled = CollisionDistance(pivot, pivotRotation); pulled >= 0.0f) distance = pulled;
  // 8. Place the camera.
  if (!isPOV) {
    // The orbit arm turns with the camera, but the offset turns with the target, so a sideways
    // offset stays on the same side of the body as the view goes round.
    transform.SetPosition(pivot + rotation * glm::vec3(0.0f, 0.0f, -distance) +
                          pivotRotation * glm::vec3(targetOffset.x, targetOffset.y, 0.0f));
    transform.SetRotation(rotation);
  }
  // 9. Water.
  SetUnderwater(transform.Position().y <= curWaterLevel);
  // 10. The player learns whether a finger turns the view.
  touchRotating_ = dragged;
  // During an orbit the player isn't told and keeps the last value it was given, while
  // TouchRotating still reports the current one.
  if (!isOrbiting) {
    if (player::PlayerController* p = myPlayer.Get()) p->SetIsTouchRotating(dragged);
  }
}

}  // namespace tw::camera

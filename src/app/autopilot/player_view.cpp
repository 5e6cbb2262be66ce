#include "app/autopilot/player_view.h"

#include <algorithm>
#include <cmath>

#include "camera/chase_camera.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "hud/experience_panel.h"
#include "hud/vitals_bars.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_slider.h"
#include "player/player_controller.h"
#include "progression/experience.h"
#include "props/loot_chests.h"
#include "props/random_loot_chest.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/enemy_evasive_behavior.h"
#include "wildlife/pools.h"
#include "wildlife/prey.h"

namespace tw::app {
namespace {

float Bar(const platform::Ref<platform::UISlider>& slider, float fallback) {
  const platform::UISlider* s = slider.Get();
  return s ? s->Value() : fallback;
}

float HeadingOf(const glm::vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

}  // namespace

float Wrap(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

bool PlayerView::Look(platform::Scene& scene) {
  things.clear();
  core::SimManager* sim = core::SimManager::instance;
  if (!sim || &sim->scene != &scene) return false;
  player::PlayerController* p = sim->curPlayer.Get();
  if (!p) return false;

  // What the HUD's bars show, as a player reads them; without the bars, the vitals themselves.
  const core::Vitals& v = sim->vitals;
  const hud::VitalsBars* bars = v.bars.Get();
  health = bars ? Bar(bars->healthSlider, v.healthAmount) : v.healthAmount;
  hunger = bars ? Bar(bars->hungerSlider, v.hungerAmount) : v.hungerAmount;
  thirst = bars ? Bar(bars->thirstSlider, v.thirstAmount) : v.thirstAmount;
  energy = bars ? Bar(bars->energySlider, v.energyAmount) : v.energyAmount;
  oxygen = bars ? Bar(bars->oxygenSlider, v.oxygenAmount) : v.oxygenAmount;
  const hud::ExperiencePanel* xp = sim->experience.panel.Get();
  experience = xp ? Bar(xp->experienceSlider, 0.0f) : 0.0f;
  level = sim->experience.curLevel;
  alive = p->Locomotion().isAlive;
  eatOffered = p->Feeding().eatButton && p->Feeding().eatButton->ActiveInHierarchy();
  eating = p->Feeding().isEating;
  sprinting = p->Locomotion().isRunning;
  lockedOn = p->Combat().lockedOnEnemy;

  self_ = p->gameObject;
  Track();
  inWater = p->Locomotion().isInWater || p->Locomotion().isSwimming;
  if (const player::PlayerController::AgeLevel* age = p->CurrentAge()) size = age->colliderRadius;
  glm::vec3 eye = position + glm::vec3(0.0f, 1.0f, 0.0f);
  viewForward = p->transform.Forward();
  if (const platform::GameObject* cam = sim->chaseCamera ? &sim->chaseCamera->gameObject : nullptr) {
    eye = cam->transform.Position();
    viewForward = cam->transform.Forward();
  }

  viewHeading = HeadingOf(viewForward);
  // The floor under the animal, as its shadow on the sand shows it.
  if (scene_ != &scene) {
    allDens_.clear();
    std::vector<platform::GameObject*> found;
    scene.FindAllWithTag("Den", found);
    for (const platform::GameObject* d : found) allDens_.push_back(d->transform.Position());
  }
  scene_ = &scene;
  seaFloor = FloorAt({position.x, position.z});
  const glm::vec3 ahead =
      position + glm::normalize(glm::vec3(viewForward.x, 0.0f, viewForward.z) + 1e-6f) * 12.0f;
  floorAhead = FloorAt({ahead.x, ahead.z});

  // The animals out in the sea, and the bodies of those seen before: a kill leaves the list of
  // animals out, but its body stays where it fell until eaten or gone.
  // One list kept between frames, so looking round allocates nothing once it has its size.
  animals_.assign(sim->pools.allEnemiesList.begin(), sim->pools.allEnemiesList.end());
  // Looked up in a sorted copy: a crowd of a thousand would otherwise cost a million comparisons.
  listed_.clear();
  for (const auto& ref : animals_) listed_.push_back(ref.Get());
  std::sort(listed_.begin(), listed_.end());
  for (const auto& ref : remembered_) {
    if (!std::binary_search(listed_.begin(), listed_.end(), ref.Get())) animals_.push_back(ref);
  }
  remembered_.clear();
  for (const auto& ref : animals_) {
    platform::GameObject* o = ref.Get();
    if (!o || !o->ActiveInHierarchy()) continue;
    remembered_.push_back(ref);
    // Out of sight at any bearing: not looked at any closer (a crowd is mostly far off).
    const glm::vec3 at = o->transform.Position();
    if (!(glm::length(at - position) <= viewDistance)) continue;
    const auto* fight = o->GetComponent<wildlife::EnemyAggressiveScript>();
    const auto* behaviour = o->GetComponent<wildlife::EnemyBehaviorController>();
    if (!fight) continue;
    SeenThing t;
    t.object = *o;
    t.position = at;
    t.name = fight->enemyName;
    t.level = fight->myLevel;
    t.boss = fight->isBoss;
    t.health = fight->maxHealth > 0 ? fight->GetCurHealthPercentage() : 1.0f;
    if (const auto* body = o->GetComponent<platform::SphereCollider>())
      t.size = body->radius * o->transform.LossyScale().x;
    if (fight->dead) {
      if (fight->eatenLevel <= 0 || fight->isBoss) continue;
      t.kind = SeenThing::Kind::Carcass;
    } else {
      t.aggressive =
          behaviour && behaviour->myBehavior == wildlife::EnemyBehaviorController::BehaveType::Aggressive;
      t.fighting = fight->IsEnabled() && fight->targetTransform.Get() == &p->gameObject;
      t.fleeing = behaviour && behaviour->myEvasiveBehavior && behaviour->myEvasiveBehavior->IsEnabled();
    }
    AddIfSeen(scene, std::move(t), eye);
  }
  // Fish are bitten one by one: each fish of a school is a mouthful.
  for (const auto& ref : sim->prey.fishSchoolObject) {
    platform::GameObject* school = ref.Get();
    if (!school || !school->ActiveInHierarchy()) continue;
    const glm::vec3 centre = school->transform.Position();
    if (glm::length(centre - position) > viewDistance + 20.0f) continue;
    for (platform::Transform* child : school->transform.Children()) {
      platform::GameObject& fish = child->gameObject;
      if (!fish.ActiveInHierarchy() || !fish.CompareTag("Fish")) continue;
      SeenThing t;
      t.kind = SeenThing::Kind::FishSchool;
      t.object = fish;
      t.name = school->name;
      t.position = fish.transform.Position();
      t.size = 0.25f;
      AddIfSeen(scene, std::move(t), eye);
    }
  }
  for (const auto& ref : sim->prey.krillCloudObjects) {
    platform::GameObject* cloud = ref.Get();
    if (!cloud || !cloud->ActiveInHierarchy()) continue;
    SeenThing t;
    t.kind = SeenThing::Kind::Krill;
    t.object = *cloud;
    t.name = "Krill";
    t.position = cloud->transform.Position();
    t.size = 6.0f;
    AddIfSeen(scene, std::move(t), eye);
  }
  // A closed loot chest on the sand.
  if (platform::GameObject* chest = sim->lootChests.randomChestObject.Get();
      chest && chest->ActiveInHierarchy()) {
    const auto* loot = chest->GetComponent<props::RandomLootChest>();
    if (loot && !loot->active) {
      SeenThing t;
      t.kind = SeenThing::Kind::Chest;
      t.object = *chest;
      t.name = "Chest";
      t.position = chest->transform.Position();
      AddIfSeen(scene, std::move(t), eye);
    }
  }
  // A cove is a landmark: seen from further off than an animal, wherever the view turns.
  dens.clear();
  for (const glm::vec3& d : allDens_) {
    if (glm::length(glm::vec2(d.x - position.x, d.z - position.z)) < viewDistance * 1.5f) dens.push_back(d);
  }
  std::sort(dens.begin(), dens.end(), [this](const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - position) < glm::length(b - position);
  });
  std::sort(things.begin(), things.end(),
            [](const SeenThing& a, const SeenThing& b) { return a.distance < b.distance; });
  return true;
}

float PlayerView::FloorAt(glm::vec2 xz) const {
  core::SimManager* sim = core::SimManager::instance;
  if (!sim || &sim->scene != scene_) return -1e9f;
  glm::vec3 ground;
  if (!sim->GroundRay({xz.x, 60.0f, xz.y}, 460.0f, sim->saves.newMask, ground)) return -1e9f;
  return ground.y;
}

void PlayerView::Track() {
  platform::GameObject* self = self_.Get();
  if (!self) return;
  position = self->transform.Position();
  heading = HeadingOf(self->transform.Forward());
  noseUp = self->transform.Forward().y;
  verticalSpeed = 0.0f;
  if (const auto* rb = self->GetComponent<platform::Rigidbody>()) verticalSpeed = rb->velocity.y;
}

void PlayerView::AddIfSeen(platform::Scene& scene, SeenThing t, const glm::vec3& eye) {
  const glm::vec3 d = t.position - position;
  t.distance = glm::length(d);
  if (!(t.distance <= viewDistance)) return;
  t.bearing = Wrap(HeadingOf(d) - heading);
  t.rise = d.y;
  if (t.distance > nearSense) {
    const glm::vec3 fromEye = t.position - eye;
    const float len = glm::length(fromEye);
    if (len > 0.001f && glm::dot(fromEye / len, viewForward) < std::cos(glm::radians(halfViewAngle))) return;
    // Hidden behind the sea floor or an island.
    if (const auto* world = scene.GetSystem<platform::PhysicsWorld>()) {
      const int ground = scene.NameToLayer("Ground");
      platform::RaycastHit hit;
      // Sighted at its top: a body on the sand has its centre at the sand's level.
      const glm::vec3 top = t.position + glm::vec3(0.0f, t.size, 0.0f);
      if (ground >= 0 && world->Linecast(eye, top, hit, platform::LayerBit(ground),
                                         platform::QueryTriggerInteraction::Ignore)) {
        return;
      }
    }
  }
  things.push_back(std::move(t));
}

}  // namespace tw::app

#include "app/run_recorder.h"

#include "app/game_host.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"
#include "player/index_script.h"
#include "player/player_controller.h"
#include "progression/experience.h"

namespace tw::app {
namespace {

// A move longer than this in one frame is a teleport (a respawn), not swimming.
constexpr float kTeleport = 25.0f;

}  // namespace

RunRecorder::RunRecorder(GameHost& host) : host_(host) { Sample(false); }

RunRecorder::~RunRecorder() { Detach(); }

void RunRecorder::Detach() {
  // The manager may be gone with its scene; only the live one still holds our callbacks.
  if (attached_ && host_.Ok() && host_.Game().Manager() == attached_) attached_->events = core::SimEvents{};
  attached_ = nullptr;
}

void RunRecorder::Attach(core::SimManager& sim) {
  attached_ = &sim;
  core::SimEvents& e = sim.events;
  e.killed = [this](const std::string& name) { ++stats_.kills[name]; };
  e.ate = [this](const std::string& food) { ++stats_.meals[food]; };
  e.gainedExperience = [this](int amount) { stats_.experienceGained += amount; };
  e.leveledUp = [this] { ++stats_.levelUps; };
  e.playerDied = [this] { ++stats_.deaths; };
  e.spentPoint = [this](const std::string& what) { ++stats_.pointsSpent[what]; };
  e.buffStarted = [this](const std::string& what) { ++stats_.buffsStarted[what]; };
  e.earnedAchievement = [this](int /*index*/, const std::string& title) {
    stats_.achievements.push_back(title);
  };
  e.openedLootChest = [this](int reward) { ++stats_.lootChests[reward]; };
  e.playerRespawned = [this] {
    ++stats_.respawns;
    hasLast_ = false;
  };
  dens_.clear();
  std::vector<platform::GameObject*> found;
  sim.scene.FindAllWithTag("Den", found);
  for (const platform::GameObject* o : found) {
    const auto* sphere = o->GetComponent<platform::SphereCollider>();
    const auto* index = o->GetComponent<player::IndexScript>();
    if (sphere && index) dens_.push_back({o->transform.Position(), sphere->radius, index->myIndex});
  }
  hasLast_ = false;
}

void RunRecorder::Finish() {
  Sample(true);
  // The name comes from the store: read once, not every frame.
  if (host_.Ok()) {
    if (const core::SimManager* sim = host_.Game().Manager()) stats_.playerName = sim->saves.GetPlayerName();
  }
}

void RunRecorder::AfterFrame() { Sample(true); }

void RunRecorder::Sample(bool afterFrame) {
  if (!host_.Ok()) return;
  core::SimManager* sim = host_.Game().Manager();
  if (!sim) return;
  if (sim != attached_) {
    // A reload made a new manager; the old one went with its scene.
    attached_ = nullptr;
    Attach(*sim);
  }
  const progression::Experience& xp = sim->experience;
  // A save's level is restored in the first frame; level-ups are the game's own, counted as they
  // come, so neither the restore nor a reload into another slot counts as one.
  if (!started_ && afterFrame) {
    started_ = true;
    stats_.startLevel = xp.curLevel - stats_.levelUps;
  }
  stats_.endLevel = xp.curLevel;
  stats_.endExperience = xp.curExperience;
  stats_.experienceToNextLevel = xp.experienceToNextLevel;
  stats_.slot = sim->saves.savedGameIndex;
  stats_.kind = sim->saves.curAnimalIndex;
  const core::Vitals& v = sim->vitals;
  stats_.health = v.healthAmount;
  stats_.hunger = v.hungerAmount;
  stats_.thirst = v.thirstAmount;
  stats_.energy = v.energyAmount;
  stats_.oxygen = v.oxygenAmount;
  stats_.curHealth = v.curHealth;
  stats_.maxHealth = v.maxHealth;

  const player::PlayerController* p = sim->curPlayer.Get();
  if (!p) return;
  const glm::vec3 at = p->transform.Position();
  if (hasLast_ && p->Locomotion().isAlive) {
    const float step = glm::length(at - last_);
    if (step < kTeleport) stats_.distanceSwum += step;
  }
  last_ = at;
  hasLast_ = true;
  for (const Den& d : dens_) {
    if (glm::length(at - d.centre) <= d.radius) stats_.densFound.insert(d.index);
  }
}

}  // namespace tw::app

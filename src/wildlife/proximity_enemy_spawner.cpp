/*
 * Fills a place with animals or bosses when a collider tagged SpawnEnabler enters its trigger, and
 * clears it again some time after that collider leaves. Ordinary groups are borrowed from the
 * pools and extras from the prey lists, while bosses are built once and then switched on and off.
 * Leaving starts a chain of delayed calls, BeginDeactivation and then DeactivateSpawner, which
 * starts over while an animal is still active. Ownership marks on animals and claims on extras
 * keep one spawner from taking back what another now holds. A boss fight runs separately, from
 * BossActivated to BossDeactivated or CheckIfAllBosssesDead, and drives the gate, chest and
 * falling platforms.
 */
#include "wildlife/proximity_enemy_spawner.h"

#include <algorithm>

#include "camera/camera_cuts.h"
#include "core/sim_manager.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/data/field_list.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "progression/experience.h"
#include "props/loot_chests.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/pools.h"
#include "wildlife/prey.h"
#include "wildlife/room_gate_script.h"
#include "wildlife/tresure_chest_script.h"

namespace tw::wildlife {

namespace {
// How long the player must be gone, and everything idle, before the group goes back.
constexpr float kCheckSeconds = 10.0f;
// Used twice in a row: for the forming clip before the bosses attack, and again before the falling
// platforms appear.
constexpr float kBossFormSeconds = 2.0f;
}  // namespace

void ProximityEnemySpawner::Describe(platform::FieldList<ProximityEnemySpawner>& f) {
  f.Add("mySpawnType", &ProximityEnemySpawner::mySpawnType);
  f.Add("spawnableAnimalIndexes", &ProximityEnemySpawner::spawnableAnimalIndexes);
  f.Add("canForceSpawnMainAnimal", &ProximityEnemySpawner::canForceSpawnMainAnimal);
  f.Add("bossPrefab", &ProximityEnemySpawner::bossPrefab);
  f.Add("numOfBosses", &ProximityEnemySpawner::numOfBosses).Range(0, 16);
  // A scene can list its bosses here. PlaceBosses builds from bossPrefab only when this list is
  // empty.
  f.Add("myBoss", &ProximityEnemySpawner::myBoss);
  f.Add("spawnBoss", &ProximityEnemySpawner::spawnBoss);
  f.Add("bossSpawnPoints", &ProximityEnemySpawner::bossSpawnPoints);
  f.Add("bossTreasureChest", &ProximityEnemySpawner::bossTreasureChest);
  f.Add("bossGateScript", &ProximityEnemySpawner::bossGateScript);
  f.Add("spawnParticles", &ProximityEnemySpawner::spawnParticles);
  f.Add("bossPreBody", &ProximityEnemySpawner::bossPreBody);
  f.Add("bossFormAnim", &ProximityEnemySpawner::bossFormAnim);
  f.Add("bossDestroyAnim", &ProximityEnemySpawner::bossDestroyAnim);
  f.Add("spawnEgg", &ProximityEnemySpawner::spawnEgg);
  f.Add("spawnFishSchool", &ProximityEnemySpawner::spawnFishSchool);
  f.Add("spawnKrill", &ProximityEnemySpawner::spawnKrill);
  f.Add("horizontalSpawnDistance", &ProximityEnemySpawner::horizontalSpawnDistance).Min(0);
  f.Add("rayLength", &ProximityEnemySpawner::rayLength).Min(0);
  f.Add("rayLayerMask", &ProximityEnemySpawner::rayLayerMask).LayerMask();
  f.Add("tweenHolder", &ProximityEnemySpawner::tweenHolder);
  f.Add("fallingPlatforms", &ProximityEnemySpawner::fallingPlatforms);
}

const platform::MethodTable& ProximityEnemySpawner::Methods() const {
  using S = ProximityEnemySpawner;
  // These strings must match the ones passed to Invoke and CancelInvoke in this class. The table
  // is static, so it is built once and shared by all spawners.
  static const platform::MethodTable table([](platform::MethodTable& t) {
    t.Add("ActivateSpawner", &S::ActivateSpawner);
    t.Add("BeginDeactivation", &S::BeginDeactivation);
    t.Add("DeactivateSpawner", &S::DeactivateSpawner);
    t.Add("ActivateAllBosses", &S::ActivateAllBosses);
    t.Add("ActivateFallingPlatforms", &S::ActivateFallingPlatforms);
  });
  return table;
}

void ProximityEnemySpawner::Awake() { myTransform = &transform; }

void ProximityEnemySpawner::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject.CompareTag("SpawnEnabler")) ActivateSpawner();
}

void ProximityEnemySpawner::OnTriggerExit(platform::Collider& other) {
  if (other.gameObject.CompareTag("SpawnEnabler")) BeginDeactivation();
}

void ProximityEnemySpawner::ActivateSpawner() {
  // Coming back while the group is still out cancels a waiting DeactivateSpawner and places
  // nothing new.
  if (isActive) {
    CancelInvoke("DeactivateSpawner");
    return;
  }
  isActive = true;
  core::SimManager* sim = core::SimManager::instance;
  if (!sim) return;
  // A boss spawner stops here: it gets no group, chest or extras.
  if (spawnBoss) {
    PlaceBosses();
    return;
  }
  // GetHumanEnemy draws from the pool list that holds the fish, and GetDinosaurs from the one for
  // the other animals. Only the first can be made to include a forced animal.
  if (mySpawnType == SpawnerType::fish) {
    sim->pools.GetHumanEnemy(spawnableAnimalIndexes, canForceSpawnMainAnimal, myDinos);
  } else {
    sim->pools.GetDinosaurs(spawnableAnimalIndexes, myDinos);
  }
  PlaceGroup();
  if (mySpawnType == SpawnerType::fish && scene.random.Chance(0.1f))
    sim->lootChests.GetRandomChest(transform.Position());
  PlaceExtras();
}

void ProximityEnemySpawner::PlaceBosses() {
  core::SimManager* sim = core::SimManager::instance;
  // Taken before the loop, because the loop itself fills myBoss. On later activations the same
  // bosses are switched on again instead of being built.
  const bool first = myBoss.empty();
  const glm::vec3 at = transform.Position();
  for (int i = 0; i < numOfBosses; ++i) {
    platform::GameObject* boss = nullptr;
    if (first) {
      boss = sim->InstantiateTemplate(bossPrefab, at, transform.Rotation());
      // If the very first build fails, myBoss stays empty and the next activation tries again.
      if (!boss) break;
      myBoss.push_back(*boss);
    } else if (static_cast<size_t>(i) < myBoss.size()) {
      boss = myBoss[static_cast<size_t>(i)].Get();
    }
    // A listed boss whose object is gone is passed over, not replaced.
    if (!boss) continue;
    boss->SetActive(true);
    // Spawn points count only for two or more bosses. A single boss stands at the spawner even if
    // points are set, and so does a boss beyond the end of the list: with three bosses and two
    // points, the third.
    platform::GameObject* point = numOfBosses > 1 && static_cast<size_t>(i) < bossSpawnPoints.size()
                                      ? bossSpawnPoints[static_cast<size_t>(i)].Get()
                                      : nullptr;
    if (point) {
      boss->transform.SetEulerAngles(point->transform.EulerAngles());
      boss->transform.SetPosition(point->transform.Position());
    } else {
      boss->transform.SetPosition(at);
      boss->transform.SetEulerAngles(transform.EulerAngles());
    }
    // Done once, for the first boss built, since the holder then stays attached to it through
    // later activations.
    if (i == 0 && first) {
      if (platform::GameObject* holder = tweenHolder.Get()) holder->transform.SetParent(&boss->transform);
    }
  }
  // Called ahead of the loop, which reads highestWolfLevel to set each boss's stats.
  sim->experience.CheckHighestWolfLevel();
  for (const auto& b : myBoss) {
    platform::GameObject* boss = b.Get();
    if (!boss) continue;
    if (auto* fight = boss->GetComponent<EnemyAggressiveScript>()) {
      fight->UpdateStatsForLevel(sim->experience.highestWolfLevel);
      fight->SetSpawner(this);
    }
  }
}

// Scatters the group over a square around the spawner, not a circle: with a distance of 10, an
// animal in a corner is about 14 away. Fish also vary by up to 1 in height, while the others start
// at the spawner's own height.
void ProximityEnemySpawner::PlaceGroup() {
  platform::Random& random = scene.random;
  const glm::vec3 at = transform.Position();
  const float d = horizontalSpawnDistance;
  for (const auto& r : myDinos) {
    platform::GameObject* go = r.Get();
    if (!go) continue;
    const float x = random.Range(-d, d);
    const float z = random.Range(-d, d);
    const float y = mySpawnType == SpawnerType::fish ? random.Range(-1.0f, 1.0f) : 0.0f;
    go->transform.SetPosition(at + glm::vec3(x, y, z));
    go->transform.SetEulerAngles(glm::vec3(0.0f, random.Range(0.0f, 360.0f), 0.0f));
    if (auto* c = go->GetComponent<EnemyBehaviorController>()) {
      // Each animal is given the spawner's position, not its own, along with the whole group.
      c->SetInitialParameters(at, myDinos);
      // ReturnGroup compares this mark later, to tell whether the animal is still this spawner's
      // to give back.
      c->owningSpawner = this;
    }
  }
}

void ProximityEnemySpawner::PlaceExtras() {
  core::SimManager* sim = core::SimManager::instance;
  platform::Random& random = scene.random;
  const glm::vec3 at = transform.Position();
  // The school is an alternative to the egg: it gets its roll only when no egg was chosen. Krill
  // is rolled on its own and may join either.
  if (spawnEgg && random.Range(0, 8) == 0) {
    if (!myEgg) myEgg = sim->prey.GetCarcass();
    if (platform::GameObject* egg = myEgg.Get()) {
      egg->transform.SetPosition(at);
      egg->SetActive(true);
      if (auto* physics = scene.GetSystem<platform::PhysicsWorld>()) {
        // The ray starts 1 above the spawner, so a rayLength of 5 reaches 4 below it. On a miss
        // the egg stays at the spawner's position.
        if (physics->Raycast(at + glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), hit, rayLength,
                             static_cast<platform::LayerMask>(rayLayerMask)))
          egg->transform.SetPosition(hit.point);
      }
    }
  } else if (spawnFishSchool && random.Range(0, 1) == 0) {
    if (!myfishSchool) myfishSchool = sim->prey.GetFishSchool();
    if (platform::GameObject* school = myfishSchool.Get()) {
      school->transform.SetPosition(at);
      school->SetActive(true);
    }
  }
  if (spawnKrill && random.Range(0, 1) == 0) {
    if (!myKrill) myKrill = sim->prey.GetKrillCloud();
    if (platform::GameObject* krill = myKrill.Get()) {
      krill->transform.SetPosition(at);
      krill->SetActive(true);
    }
  }
  // Each source remembers who placed it, so another spawner never switches it off.
  for (auto* extra : {&myEgg, &myfishSchool, &myKrill}) {
    if (platform::GameObject* o = extra->Get()) sim->prey.Claim(*o, this);
  }
}

// An animal without an EnemyBehaviorController counts as idle, and bosses are not looked at.
bool ProximityEnemySpawner::AnyActive() const {
  return std::any_of(myDinos.begin(), myDinos.end(), [](const auto& r) {
    const platform::GameObject* go = r.Get();
    const auto* c = go ? go->GetComponent<EnemyBehaviorController>() : nullptr;
    return c && c->CheckIsActive();
  });
}

// Tidies the group and decides what happens next. A group idle from the start goes back after 10
// seconds; one that is active now and idle at the next look goes back after 20.
void ProximityEnemySpawner::BeginDeactivation() {
  bool anyActive = false;
  std::erase_if(myDinos, [this, &anyActive](const auto& r) {
    platform::GameObject* go = r.Get();
    auto* c = go ? go->GetComponent<EnemyBehaviorController>() : nullptr;
    // An object without a controller stays in the list, so that ReturnGroup can still hand it
    // back; only dead references are dropped.
    if (!c) return go == nullptr;
    // Noted before the den test, so an active animal that leaves the list in this pass still
    // delays the group once.
    anyActive = anyActive || c->CheckIsActive();
    // An animal the player took to its den is no longer this spawner's.
    if (c->isInDen) {
      // Cleared only if the mark is still ours, as another spawner may have set its own since.
      if (c->owningSpawner.Get() == this) c->owningSpawner = nullptr;
      return true;
    }
    return false;
  });
  Invoke(anyActive ? "BeginDeactivation" : "DeactivateSpawner", kCheckSeconds);
}

void ProximityEnemySpawner::DeactivateSpawner() {
  // OnDisable may already have stood everything down while this call was waiting.
  if (!isActive) return;
  // Asked again because an animal can become active during the wait. The group then stays out and
  // the chain starts over.
  if (AnyActive()) {
    Invoke("BeginDeactivation", kCheckSeconds);
  } else {
    isActive = false;
    ReturnGroup();
    if (spawnBoss) StandDownBosses();
  }
  // Runs on both branches. A later pass finds the references already null and does nothing.
  ReleaseExtras();
}

void ProximityEnemySpawner::ReturnGroup() {
  core::SimManager* sim = core::SimManager::instance;
  for (const auto& r : myDinos) {
    platform::GameObject* go = r.Get();
    auto* c = go ? go->GetComponent<EnemyBehaviorController>() : nullptr;
    // A carcass that went back by itself may already be out again with another spawner.
    if (!go || (c && c->owningSpawner.Get() != this)) continue;
    if (sim) sim->pools.ReturnDinosaur(go);
  }
  myDinos.clear();
}

// Bosses are switched off but kept in myBoss, where PlaceBosses finds them next time. They are
// sent to idle first, while still active.
void ProximityEnemySpawner::StandDownBosses() {
  for (const auto& b : myBoss) {
    platform::GameObject* boss = b.Get();
    if (!boss) continue;
    if (auto* fight = boss->GetComponent<EnemyAggressiveScript>()) fight->ReturnToIdle();
    boss->SetActive(false);
  }
}

void ProximityEnemySpawner::ReleaseExtras() {
  for (auto* extra : {&myEgg, &myfishSchool, &myKrill}) ReleaseExtra(*extra);
}

void ProximityEnemySpawner::ReleaseExtra(platform::Ref<platform::GameObject>& extra) {
  core::SimManager* sim = core::SimManager::instance;
  platform::GameObject* o = extra.Get();
  // If another spawner has claimed the object since, it is left running and only our reference is
  // dropped.
  if (o && sim && sim->prey.IsClaimedBy(*o, this)) {
    o->SetActive(false);
    // With the claim gone and the object inactive, the prey lists can hand it out again.
    sim->prey.Claim(*o, nullptr);
  }
  extra = nullptr;
}

void ProximityEnemySpawner::OnDisable() {
  // Nothing is stood down when the spawner itself is being destroyed.
  if (gameObject.IsDestroyed()) return;
  // ActivateAllBosses may have closed the gate, and it must not stay shut once the spawner is off.
  if (RoomGateScript* gate = bossGateScript.Get()) gate->OpenGate();
  isActive = false;
  ReturnGroup();
  StandDownBosses();
}

void ProximityEnemySpawner::BossActivated() {
  if (platform::ParticleSystem* p = spawnParticles.Get()) p->Play();
  platform::Animation* body = bossPreBody.Get();
  // Without a body to form there is no clip to wait for, so the fight starts at once.
  if (!body) {
    ActivateAllBosses();
    return;
  }
  body->Play(bossFormAnim);
  if (auto* audio = body->gameObject.GetComponent<platform::AudioSource>()) audio->Play();
  Invoke("ActivateAllBosses", kBossFormSeconds);
}

void ProximityEnemySpawner::ActivateAllBosses() {
  if (platform::Animation* body = bossPreBody.Get()) body->gameObject.SetActive(false);
  // Counted from the start of the attack: with a forming body, the platforms appear about 4
  // seconds after BossActivated.
  if (!fallingPlatforms.empty()) Invoke("ActivateFallingPlatforms", kBossFormSeconds);
  for (const auto& b : myBoss) {
    platform::GameObject* boss = b.Get();
    // This can be a delayed call, and StandDownBosses may have switched the bosses off in the
    // meantime.
    if (!boss || !boss->ActiveSelf()) continue;
    if (auto* c = boss->GetComponent<EnemyBehaviorController>()) c->ActivateAgressiveBehavior(true, nullptr);
  }
  if (RoomGateScript* gate = bossGateScript.Get()) gate->CloseGate();
  if (core::SimManager* sim = core::SimManager::instance)
    sim->cameraCuts.CameraCinematicsOnPoint(transform.Position(), 4.0f, 20.0f);
}

void ProximityEnemySpawner::ActivateFallingPlatforms() {
  for (const auto& p : fallingPlatforms) {
    if (platform::GameObject* o = p.Get()) o->SetActive(true);
  }
}

// Ends the fight without touching the gate, which CheckIfAllBosssesDead and OnDisable open.
void ProximityEnemySpawner::BossDeactivated() {
  if (TresureChestScript* chest = bossTreasureChest.Get()) chest->BossDeactivated();
  for (const auto& p : fallingPlatforms) {
    if (platform::GameObject* o = p.Get()) o->SetActive(false);
  }
  ShowPreBody(bossDestroyAnim);
}

void ProximityEnemySpawner::ShowPreBody(const std::string& clip) {
  platform::Animation* body = bossPreBody.Get();
  if (!body) return;
  // ActivateAllBosses switched the body off, so it has to be on again before the clip is played.
  body->gameObject.SetActive(true);
  body->Play(clip);
}

// More than a question: when it answers true it has also opened the chest and the gate and played
// the body's closing clip and sound.
bool ProximityEnemySpawner::CheckIfAllBosssesDead() {
  // With one boss or none no dead flag is read, so the call itself is taken to mean the fight is
  // over.
  if (myBoss.size() > 1) {
    for (const auto& b : myBoss) {
      const platform::GameObject* boss = b.Get();
      const auto* s = boss ? boss->GetComponent<EnemyAggressiveScript>() : nullptr;
      // One living boss is enough to stop here with nothing opened. A boss whose object is gone
      // counts as dead.
      if (s && !s->dead) return false;
    }
  }
  if (TresureChestScript* chest = bossTreasureChest.Get()) chest->OpenTreasureChest();
  if (RoomGateScript* gate = bossGateScript.Get()) gate->OpenGate();
  ShowPreBody(bossDestroyAnim);
  if (platform::Animation* body = bossPreBody.Get()) {
    if (auto* audio = body->gameObject.GetComponent<platform::AudioSource>()) audio->Play();
  }
  return true;
}

}  // namespace tw::wildlife

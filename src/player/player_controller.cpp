/*
 * Presents the player as one object to the rest of the game while the work is split over four
 * components: looks, locomotion, combat and feeding. A call arriving here is handed with its
 * arguments unchanged to the part that owns it, and the result, if there is one, is handed
 * straight back. The parts are reached through accessors that find the component on the same game
 * object, add it when it is absent and remember it. The engine's frame hooks take the same route,
 * with a fixed order of parts in the physics step. A table of names also lets methods be reached
 * by string.
 */
#include "player/player_controller.h"

#include "platform/scene/scene.h"

namespace tw::player {

PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

// The table is the same for all instances, because it holds member pointers rather than bound
// calls; whoever looks up a name has to supply the object to call it on.
const platform::MethodTable& PlayerController::Methods() const {
  using P = PlayerController;
  // As a function-local static, the table is filled by the lambda on the first call only. Later
  // calls skip the registration and return the finished table.
  static const platform::MethodTable table([](platform::MethodTable& t) {
    // The string is the key and is independent of the C++ name. Renaming a method in code leaves
    // its key as it was, so a key should change only together with whatever looks it up. Methods
    // not listed cannot be found through this table, even when they take no arguments, as with
    // ResetState and StepEating.
    t.Add("ShutOffLevelUpParticles", &P::ShutOffLevelUpParticles);
    t.Add("POVCamera", &P::POVCamera);
    t.Add("SetMale", &P::SetMale);
    t.Add("SetFemale", &P::SetFemale);
    t.Add("LeveledUp", &P::LeveledUp);
    t.Add("SetNormalMat", &P::SetNormalMat);
    // Locomotion.
    t.Add("Run", &P::Run);
    t.Add("StopRunning", &P::StopRunning);
    t.Add("StartFlyUp", &P::StartFlyUp);
    t.Add("StopFlyUp", &P::StopFlyUp);
    t.Add("StartFlyDown", &P::StartFlyDown);
    t.Add("StopFlyDown", &P::StopFlyDown);
    t.Add("HideGroundButton", &P::HideGroundButton);
    t.Add("CanGroundAgain", &P::CanGroundAgain);
    t.Add("CanJumpAgain", &P::CanJumpAgain);
    t.Add("UpdateTurnSpeed", &P::UpdateTurnSpeed);
    t.Add("AllowMove", &P::AllowMove);
    t.Add("AllowAct", &P::AllowAct);
    t.Add("EndFlop", &P::EndFlop);
    t.Add("TurnOffSandCloud", &P::TurnOffSandCloud);
    t.Add("FreeCamera", &P::FreeCamera);
    t.Add("LockCamera", &P::LockCamera);
    t.Add("PlayIdle", &P::PlayIdle);
    // Actions.
    t.Add("Attack", &P::Attack);
    t.Add("Attack2", &P::Attack2);
    t.Add("ToggleStealthMode", &P::ToggleStealthMode);
    t.Add("Ability1", &P::Ability1);
    t.Add("Ability2", &P::Ability2);
    t.Add("Ability3", &P::Ability3);
    t.Add("StartEating", &P::StartEating);
    t.Add("StopEating", &P::StopEating);
    t.Add("ManualUnlockFromEnemy", &P::ManualUnlockFromEnemy);
    t.Add("Pee", &P::Pee);
    t.Add("Sleep", &P::Sleep);
    t.Add("WakeUp", &P::WakeUp);
    t.Add("EndRage", &P::EndRage);
    t.Add("DisableMouthCollider", &P::DisableMouthCollider);
    t.Add("DisableSwipeCollider", &P::DisableSwipeCollider);
    t.Add("CanAttack", &P::CanAttack);
    t.Add("CanAttack2", &P::CanAttack2);
    t.Add("CanPeeAgain", &P::CanPeeAgain);
    t.Add("CanStealthAgain", &P::CanStealthAgain);
    // Key and target differ here: looking up "ToggleEatCollider" by name runs EnableEatCollider,
    // while a direct C++ call to ToggleEatCollider reaches the feeding part's method of that name.
    t.Add("ToggleEatCollider", &P::EnableEatCollider);
    t.Add("DisablePounceParticles", &P::DisablePounceParticles);
    t.Add("PlaySleepAnimation", &P::PlaySleepAnimation);
    t.Add("FinishedWrestling", &P::FinishedWrestling);
  });
  // Returning a reference is fine because the static outlives the call, so callers need not copy
  // the table.
  return table;
}

// Gives a part that is guaranteed to exist, which is why the forwarders below never test for null.
// It is const so that const getters can use it, yet it may fill the cache and add a component, so
// even a plain query can change the game object the first time.
template <class Part>
Part& PlayerController::Find(platform::Ref<Part>& part) const {
  // The usual path: once the reference is filled, no component search is made. If the reference
  // yields null, the lookup below runs again and refills it.
  if (Part* p = part.Get()) return *p;
  // The search comes before the add so that a part already placed on the object, with whatever
  // fields were set on it, is adopted instead of getting a second copy beside it.
  Part* p = gameObject.GetComponent<Part>();
  // A part created here starts with its default field values; for combat that means an
  // attackDamage of 3 and all stat modifiers at 1.0.
  if (!p) p = &gameObject.AddComponent<Part>();
  part = p;
  return *p;
}

// For example, the first GetHealthMod call finds looks_ empty, searches the object, adds a
// PlayerLooks if there is none and stores it; the second call returns the stored part at once. The
// other three accessors work alike, each with its own cached reference.
PlayerLooks& PlayerController::Looks() const { return Find(looks_); }
PlayerLocomotion& PlayerController::Locomotion() const { return Find(locomotion_); }
PlayerCombat& PlayerController::Combat() const { return Find(combat_); }
PlayerFeeding& PlayerController::Feeding() const { return Find(feeding_); }

// ---- frame hooks: the player's step, part by part ----

void PlayerController::Start() { Locomotion().StartUp(); }
// Only locomotion is stepped per rendered frame. Eating advances in FixedUpdate, so its pace
// follows physics steps, not the frame rate.
void PlayerController::Update() { Locomotion().StepFrame(); }

// The order is part of the behaviour: locomotion's physics step, then eating, then the floor
// guard.
void PlayerController::FixedUpdate() {
  // Held in a local because locomotion is needed both before and after the feeding step, which
  // saves a second lookup.
  PlayerLocomotion& locomotion = Locomotion();
  locomotion.StepPhysics();
  Feeding().StepEating();
  // Runs last so that it works on the state left by both steps above; moving it earlier would let
  // the eating step act after the guard.
  locomotion.GuardFloor();
}

void PlayerController::AfterAnimation() { Locomotion().BendIntoTurns(); }
// Trigger contacts are given to locomotion alone. Another part that needs them must be told by
// locomotion or by a new call here.
void PlayerController::OnTriggerEnter(platform::Collider& other) { Locomotion().TriggerEntered(other); }
void PlayerController::OnTriggerExit(platform::Collider& other) { Locomotion().TriggerLeft(other); }

// ---- body and looks ----

PlayableAnimal* PlayerController::Animal() { return Looks().Animal(); }
// Constness stops at this class: Looks() returns a non-const part even from a const method, so the
// compiler does not keep a const method here from changing a part.
const PlayableAnimal* PlayerController::Animal() const { return Looks().Animal(); }
const AgeLevel* PlayerController::CurrentAge() const { return Looks().CurrentAge(); }
// The indices are not range-checked on the way through, so any checking has to happen in the
// caller or in the looks part.
void PlayerController::SetDog(int newAnimalIndex, int newAgeIndex, int newGenderIndex, int newColorIndex,
                              const std::string& texture) {
  Looks().SetDog(newAnimalIndex, newAgeIndex, newGenderIndex, newColorIndex, texture);
}
void PlayerController::SetMale() { Looks().SetMale(); }
void PlayerController::SetFemale() { Looks().SetFemale(); }
void PlayerController::SetColor(int newColorIndex, const std::string& texture) {
  Looks().SetColor(newColorIndex, texture);
}
void PlayerController::SetTinting(const platform::Color& newColor) { Looks().SetTinting(newColor); }
void PlayerController::SetPitch(float newPitch) { Looks().SetPitch(newPitch); }
void PlayerController::SetElementIndex(int newElementIndex) { Looks().SetElementIndex(newElementIndex); }
void PlayerController::SetStatsForLevel(int level) { Looks().SetStatsForLevel(level); }
void PlayerController::LeveledUp() { Looks().LeveledUp(); }
void PlayerController::ShutOffLevelUpParticles() { Looks().ShutOffLevelUpParticles(); }
float PlayerController::GetHealthMod() const { return Looks().GetHealthMod(); }
platform::GameObject* PlayerController::GetAnimalObject(int kind) { return Looks().GetAnimalObject(kind); }
std::string PlayerController::GetAnimalMesh(int kind) const { return Looks().GetAnimalMesh(kind); }
// The material comes back as a shared pointer by value, so the caller holds a share in its
// ownership for as long as it keeps the result.
std::shared_ptr<platform::Material> PlayerController::GetAnimalMaterial(int kind) const {
  return Looks().GetAnimalMaterial(kind);
}
float PlayerController::GetAnimalSize(int kind) const { return Looks().GetAnimalSize(kind); }
glm::vec3 PlayerController::GetAnimalOffset(int kind) const { return Looks().GetAnimalOffset(kind); }
std::string PlayerController::GetAnimalName(int kind) const { return Looks().GetAnimalName(kind); }
void PlayerController::SetNormalMat() { Looks().SetNormalMat(); }
void PlayerController::SetHeatMat(const std::shared_ptr<platform::Material>& heatMaterial) {
  Looks().SetHeatMat(heatMaterial);
}

// ---- locomotion, sleep and the family's touches ----

void PlayerController::Run() { Locomotion().Run(); }
void PlayerController::StopRunning() { Locomotion().StopRunning(); }
void PlayerController::CalculateRunSpeed() { Locomotion().CalculateRunSpeed(); }
void PlayerController::StartFlyUp() { Locomotion().StartFlyUp(); }
void PlayerController::StopFlyUp() { Locomotion().StopFlyUp(); }
void PlayerController::StartFlyDown() { Locomotion().StartFlyDown(); }
void PlayerController::StopFlyDown() { Locomotion().StopFlyDown(); }
void PlayerController::HideGroundButton() { Locomotion().HideGroundButton(); }
void PlayerController::CanGroundAgain() { Locomotion().CanGroundAgain(); }
void PlayerController::CanJumpAgain() { Locomotion().CanJumpAgain(); }
void PlayerController::UpdateTurnSpeed() { Locomotion().UpdateTurnSpeed(); }
void PlayerController::AllowMove() { Locomotion().AllowMove(); }
void PlayerController::AllowAct() { Locomotion().AllowAct(); }
void PlayerController::PauseMovement(float seconds) { Locomotion().PauseMovement(seconds); }
void PlayerController::OutOfEnergy() { Locomotion().OutOfEnergy(); }
void PlayerController::PlayerKilled() { Locomotion().PlayerKilled(); }
void PlayerController::ResetState() { Locomotion().ResetState(); }
void PlayerController::EnterWater() { Locomotion().EnterWater(); }
void PlayerController::LeaveWater() { Locomotion().LeaveWater(); }
void PlayerController::Submerged(bool submerged) { Locomotion().Submerged(submerged); }
void PlayerController::FreeCamera() { Locomotion().FreeCamera(); }
void PlayerController::LockCamera() { Locomotion().LockCamera(); }
void PlayerController::POVCamera() { Locomotion().POVCamera(); }
void PlayerController::FinishedCameraTween() { Locomotion().FinishedCameraTween(); }
void PlayerController::ChangeCameraFOV(float fov) { Locomotion().ChangeCameraFOV(fov); }
void PlayerController::SetDualJoysticks(bool value) { Locomotion().SetDualJoysticks(value); }
void PlayerController::SetIsTouchRotating(bool value) { Locomotion().SetIsTouchRotating(value); }
void PlayerController::PlayIdle() { Locomotion().PlayIdle(); }
void PlayerController::StrandedFlop() { Locomotion().StrandedFlop(); }
void PlayerController::EndFlop() { Locomotion().EndFlop(); }
void PlayerController::KickUpSand() { Locomotion().KickUpSand(); }
void PlayerController::TurnOffSandCloud() { Locomotion().TurnOffSandCloud(); }
void PlayerController::FallDeath() { Locomotion().FallDeath(); }
void PlayerController::Sleep() { Locomotion().Sleep(); }
void PlayerController::PlaySleepAnimation() { Locomotion().PlaySleepAnimation(); }
void PlayerController::WakeUp() { Locomotion().WakeUp(); }
// The mate is passed as a raw pointer without a null check, and so are the mates in SnuggleMate
// and WrestleMate.
void PlayerController::PawMate(platform::GameObject* mate, int mateStage) {
  Locomotion().PawMate(mate, mateStage);
}
void PlayerController::SnuggleMate(platform::GameObject* mate, int mateStage) {
  Locomotion().SnuggleMate(mate, mateStage);
}
void PlayerController::WrestleMate(platform::GameObject* mate, int mateStage) {
  Locomotion().WrestleMate(mate, mateStage);
}
void PlayerController::FinishedWrestling() { Locomotion().FinishedWrestling(); }

// ---- combat ----

void PlayerController::UpdateStatBoosters(int stat1, int stat2, int stat3, int stat4) {
  Combat().UpdateStatBoosters(stat1, stat2, stat3, stat4);
}
void PlayerController::SetAttackDamageModifier(float level, float divider) {
  Combat().SetAttackDamageModifier(level, divider);
}
void PlayerController::SetAttackSpeed(float level, float divider) { Combat().SetAttackSpeed(level, divider); }
// The run speed modifier is a field of the combat part, although CalculateRunSpeed is forwarded to
// locomotion. A change to how running speed is worked out may therefore touch both parts.
void PlayerController::SetRunSpeedModifier(float level, float divider) {
  Combat().SetRunSpeedModifier(level, divider);
}
void PlayerController::SetCritChance(float level, float divider) { Combat().SetCritChance(level, divider); }
void PlayerController::SetLifeSteal(bool active, int strength) { Combat().SetLifeSteal(active, strength); }
void PlayerController::CalculateAttackDamage() { Combat().CalculateAttackDamage(); }
void PlayerController::Attack() { Combat().Attack(); }
void PlayerController::Attack2() { Combat().Attack2(); }
void PlayerController::BiteEnemy(platform::GameObject& target) { Combat().BiteEnemy(target); }
void PlayerController::PounceFinished(float completion) { Combat().PounceFinished(completion); }
void PlayerController::LockOnToEnemy(platform::GameObject& enemy) { Combat().LockOnToEnemy(enemy); }
// The enemy is a pointer here, unlike the reference LockOnToEnemy takes, so a caller can pass null
// when there is no enemy to name. Neither argument is examined before combat gets it.
void PlayerController::UnlockFromEnemy(platform::GameObject* killedEnemy, bool force) {
  Combat().UnlockFromEnemy(killedEnemy, force);
}
// PlayerCombat is a combat target in its own right and has its own TakeHit, so a hit can reach it
// without passing this method. Rules that must cover all damage belong in the part, not in this
// forwarder.
void PlayerController::HurtPlayer(int dmgAmount, bool isDodgeable) {
  Combat().HurtPlayer(dmgAmount, isDodgeable);
}
void PlayerController::Pee() { Combat().Pee(); }
void PlayerController::ToggleStealthMode() { Combat().ToggleStealthMode(); }
void PlayerController::Ability1() { Combat().Ability1(); }
void PlayerController::Ability2() { Combat().Ability2(); }
void PlayerController::Ability3() { Combat().Ability3(); }
void PlayerController::Enrage() { Combat().Enrage(); }
void PlayerController::EndRage() { Combat().EndRage(); }
void PlayerController::SetAbilityLevels(int level1, int level2, int level3, int level4) {
  Combat().SetAbilityLevels(level1, level2, level3, level4);
}
void PlayerController::StunEnemy(platform::GameObject& enemy) { Combat().StunEnemy(enemy); }
void PlayerController::NovaBlastHit(platform::GameObject& enemy) { Combat().NovaBlastHit(enemy); }
void PlayerController::DisableMouthCollider() { Combat().DisableMouthCollider(); }
void PlayerController::DisableSwipeCollider() { Combat().DisableSwipeCollider(); }
// Not a query, despite how it reads: it sets combat's canAttack flag to true and returns nothing.
// The second attack has a separate flag, canAttack2, which this call leaves alone.
void PlayerController::CanAttack() { Combat().CanAttack(); }
void PlayerController::CanAttack2() { Combat().CanAttack2(); }
void PlayerController::CanPeeAgain() { Combat().CanPeeAgain(); }
// Also a setter: it turns canGoStealth back on and does not itself enter stealth.
void PlayerController::CanStealthAgain() { Combat().CanStealthAgain(); }
void PlayerController::DisablePounceParticles() { Combat().DisablePounceParticles(); }

// ---- feeding and carrying ----

void PlayerController::CarryBaby(platform::GameObject& pup) { Feeding().CarryBaby(pup); }
void PlayerController::EatFish(platform::GameObject& fish) { Feeding().EatFish(fish); }
void PlayerController::GrabPrey(platform::GameObject& prey, bool needDrag, int sizeLevel) {
  Feeding().GrabPrey(prey, needDrag, sizeLevel);
}
void PlayerController::ReleasePrey() { Feeding().ReleasePrey(); }
// Const like the other queries, but it still goes through the accessor, so asking before a feeding
// part exists will create one.
bool PlayerController::CheckForCarryingPrey() const { return Feeding().CheckForCarryingPrey(); }
bool PlayerController::GetIsCarnivore() const { return Feeding().GetIsCarnivore(); }
void PlayerController::ShowEatAction(platform::GameObject& food) { Feeding().ShowEatAction(food); }
void PlayerController::HideEatAction(platform::GameObject& food) { Feeding().HideEatAction(food); }
void PlayerController::StartEating() { Feeding().StartEating(); }
void PlayerController::StopEating() { Feeding().StopEating(); }
void PlayerController::CancelEating() { Feeding().CancelEating(); }
void PlayerController::EatingComplete() { Feeding().EatingComplete(); }
// FixedUpdate already steps the feeding part directly, so a call here is an extra step on top of
// the one made in each physics step.
void PlayerController::StepEating() { Feeding().StepEating(); }
void PlayerController::ToggleEatCollider() { Feeding().ToggleEatCollider(); }
// This is the method that the table's "ToggleEatCollider" key leads to, so changing it also
// changes what a call by that name does.
void PlayerController::EnableEatCollider() { Feeding().EnableEatCollider(); }

}  // namespace tw::player

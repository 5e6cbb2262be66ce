/*
 * Runs what the player does with its mouth: holding prey or a pup, swallowing a fish in one go,
 * and eating a piece of food over time. A held object is parented to a point on the animal, with
 * curPrey and carryingPrey set together, until ReleasePrey hands it back to the scene. A timed
 * meal goes from ShowEatAction, which notes the food, through StartEating and repeated StepEating
 * calls that fill the meter, to EatingComplete, which rewards by the food's tag. A meal takes
 * canAct and canMove from PlayerLocomotion, so each way of ending it has to give them back.
 */
#include "player/player_feeding.h"

#include <algorithm>
#include <cmath>

#include "camera/chase_camera.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "family/family_panels.h"
#include "family/mate_behavior_controller.h"
#include "family/pack.h"
#include "hud/hud.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/math.h"
#include "platform/data/field_list.h"
#include "platform/effects/camera_shake.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_slider.h"
#include "player/part_helpers.h"
#include "player/player_actions_module.h"
#include "player/player_controller.h"
#include "player/player_locomotion.h"
#include "player/player_looks.h"
#include "quests/quests.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/prey.h"
#include "wildlife/targeting.h"
#include "world/crop_script.h"
#include "world/flora.h"
#include "world/grass_mover.h"

// Carrying in the mouth, the swallow of a fish and the timed meal with its meter.
namespace tw::player {

namespace math = platform::math;

using core::SetActive;
using core::SetComponentEnabled;
using core::Sim;
using parts::FightOf;

// Object references and clip names are listed here by key. Running state, such as the held prey
// and the meter, is left out because play itself sets it.
void PlayerFeeding::Describe(platform::FieldList<PlayerFeeding>& f) {
  using P = PlayerFeeding;
  f.Add("eatCollider", &P::eatCollider);
  f.Add("eatButton", &P::eatButton);
  f.Add("eatSlider", &P::eatSlider);
  f.Add("swallowClipName", &P::swallowClipName);
  f.Add("eatFromFloorClipName", &P::eatFromFloorClipName);
}

void PlayerFeeding::ToggleEatCollider() {
  SetComponentEnabled(eatCollider, false);
  Face().Invoke("ToggleEatCollider", 0.05f);
}

void PlayerFeeding::EnableEatCollider() { SetComponentEnabled(eatCollider, true); }

// ---- carrying ----

void PlayerFeeding::GrabPrey(platform::GameObject& prey, bool /*needDrag*/, int /*sizeLevel*/) {
  // One thing is held at a time. Either field alone blocks a second grab, and ReleasePrey clears
  // both.
  if (carryingPrey || curPrey) return;
  // The lock goes first: left on, it would keep PlayerLocomotion::StepPhysics steering toward a
  // target while the animal is already carrying.
  Combat().UnlockFromEnemy(nullptr, true);
  curPrey = prey;
  carryingPrey = true;
  platform::GameObject* grabPoint = nullptr;
  if (auto* c = prey.GetComponent<wildlife::EnemyBehaviorController>()) grabPoint = c->Grabbed(gameObject);
  const PlayableAnimal* kind = Looks().Animal();
  if (platform::GameObject* mouth = kind ? kind->mouthTreatPosition.Get() : nullptr) {
    // The gap between the prey's origin and its grab point is measured before the lines below give
    // the prey a new parent and position. Without a grab point the gap is 0 and the prey hangs by
    // its origin.
    const float g =
        grabPoint ? glm::length(prey.transform.Position() - grabPoint->transform.Position()) : 0.0f;
    const float scaleX = transform.LocalScale().x;
    // Turns the gap into a local offset that shrinks as the player's scale grows: a gap of 0.5 at
    // scale 0.5 gives -0.5 / 50 = -0.01. A scale of 0 would divide by zero, so it gives no offset.
    const float x = scaleX != 0.0f ? -g / (100.0f * scaleX) : 0.0f;
    prey.transform.SetParent(&mouth->transform, false);
    prey.transform.SetLocalPosition({x, 0.0f, 0.0f});
    prey.transform.SetLocalEulerAngles({270.0f, 90.0f, 0.0f});
  }
  isDragging = false;
  // With its collider off and its body kinematic, the held prey follows its parent instead of
  // falling or pushing against the player.
  if (auto* col = prey.GetComponent<platform::Collider>()) col->SetEnabled(false);
  if (auto* rb = prey.GetComponent<platform::Rigidbody>()) {
    rb->velocity = glm::vec3(0.0f);
    rb->angularVelocity = glm::vec3(0.0f);
    rb->isKinematic = true;
  }
  SetActive(eatButton, false);
}

void PlayerFeeding::CarryBaby(platform::GameObject& pup) {
  // A pup can be picked up while swimming, with free jaws and no lock-on, and not by a player
  // whose curAgeIndex is 2. In all other cases the call does nothing.
  if (carryingPrey || curPrey || !Locomotion().isSwimming || Combat().lockedOnEnemy ||
      Looks().curAgeIndex == 2)
    return;
  curPrey = pup;
  carryingPrey = true;
  if (auto* m = pup.GetComponent<family::MateBehaviorController>()) m->Grabbed(gameObject);
  const PlayableAnimal* kind = Looks().Animal();
  if (platform::GameObject* hold = kind ? kind->babyHoldPosition.Get() : nullptr) {
    pup.transform.SetParent(&hold->transform, false);
    pup.transform.SetLocalPosition(glm::vec3(0.0f));
    pup.transform.SetLocalEulerAngles({0.0f, 90.0f, 90.0f});
  }
  if (auto* rb = pup.GetComponent<platform::Rigidbody>()) {
    rb->velocity = glm::vec3(0.0f);
    rb->isKinematic = true;
  }
  if (core::SimManager* sim = Sim()) sim->quests.HideAllQuestActions();
}

void PlayerFeeding::ReleasePrey() {
  // Also called when nothing is held. If the held object is gone but carryingPrey is still set,
  // the flags below are cleared anyway; otherwise GrabPrey and CarryBaby would stay blocked.
  platform::GameObject* prey = curPrey.Get();
  if (prey) {
    if (prey->CompareTag("Puppy") || prey->CompareTag("Mate")) {
      if (auto* m = prey->GetComponent<family::MateBehaviorController>()) m->Released();
    } else if (auto* c = prey->GetComponent<wildlife::EnemyBehaviorController>()) {
      c->Released();
    }
    if (auto* rb = prey->GetComponent<platform::Rigidbody>()) rb->isKinematic = false;
    prey->transform.SetParent(nullptr);
  }
  carryingPrey = false;
  isDragging = false;
  curPrey.Reset();
}

bool PlayerFeeding::CheckForCarryingPrey() const {
  // True for held or dragged game only: the object must still exist, be tagged Enemy and not be of
  // the babyenemy type. A carried pup therefore answers false.
  if (!carryingPrey && !isDragging) return false;
  platform::GameObject* prey = curPrey.Get();
  if (!prey || !prey->CompareTag("Enemy")) return false;
  auto* c = prey->GetComponent<wildlife::EnemyBehaviorController>();
  return c && c->myEnemyType != wildlife::EnemyBehaviorController::EnemyType::babyenemy;
}

bool PlayerFeeding::GetIsCarnivore() const {
  const PlayableAnimal* kind = Looks().Animal();
  return kind && kind->isCarnivore;
}

// ---- fish ----

void PlayerFeeding::EatFish(platform::GameObject& fish) {
  if (platform::Animation* body = Looks().animationBody.Get()) body->CrossFade(swallowClipName, 0.5f);
  if (Looks().chewSoundClip)
    platform::AudioSystem::Of(scene).PlayClipAtPoint(Looks().chewSoundClip, transform.Position());
  // Read once, before the fish is switched off, and used for the reward, the turn and the landing
  // spot.
  const glm::vec3 fishPos = fish.transform.Position();
  if (core::SimManager* sim = Sim()) sim->prey.EatFish(fishPos);
  fish.SetActive(false);
  glm::vec3 to = fishPos - transform.Position();
  // Dropping the height keeps the body level when it turns to the fish. The length test below
  // skips the turn when the fish is straight above or below, where no direction is left to face.
  to.y = 0.0f;
  if (glm::length(to) > 0.0001f) {
    transform.SetRotation(math::LookRotation(to));
    if (camera::ChaseCamera* cam = Looks().myCamController.Get())
      cam->SetNewRotationY(math::Yaw(transform.Rotation()));
  }
  const glm::vec3 toPlayer = transform.Position() - fishPos;
  const float len = glm::length(toPlayer);
  // The player glides to a point 0.3 short of the fish, on its own side: fish at the origin and
  // player at (0, 0, 3) gives (0, 0, 0.3). If both are at the same place, the division is skipped
  // and the fish's position is used.
  const glm::vec3 spot = len > 0.0001f ? fishPos + toPlayer / len * 0.3f : fishPos;
  platform::TweenSystem::Of(scene).MoveTo(gameObject, spot, 0.2f);
  if (platform::CameraShake* c = Combat().cameraShake.Get()) c->Shake();
}

// ---- timed eating ----

void PlayerFeeding::ShowEatAction(platform::GameObject& food) {
  curObjectToEat = food;
  SetActive(eatButton, true);
  if (core::SimManager* sim = Sim()) sim->quests.RepositionCollectGrid();
}

void PlayerFeeding::HideEatAction(platform::GameObject& food) {
  // Leaving one food must not hide the button of another. If A was shown and then B, leaving A
  // changes nothing, because B is now the current food.
  if (curObjectToEat.Get() != &food) return;
  eatCompletionAmount = 0.0f;
  platform::SetSliderValue(eatSlider, 0.0f);
  curObjectToEat.Reset();
  // Only a meal in progress holds the controls; leaving the food must not free a pounce or a wrestle.
  if (isEating) {
    Locomotion().canAct = true;
    Locomotion().canMove = true;
  }
  isEating = false;
  SetActive(eatButton, false);
  if (core::SimManager* sim = Sim()) sim->quests.RepositionCollectGrid();
}

void PlayerFeeding::StartEating() {
  platform::GameObject* food = curObjectToEat.Get();
  // A dead animal does not start a meal, nor does a press with nothing in reach.
  if (!Locomotion().isAlive || !food || !food->ActiveInHierarchy()) return;
  // These stay off until the meal ends. The meter is not reset here, so a meal resumed before
  // StepEating has drained it goes on from where it stood.
  Locomotion().canAct = false;
  Locomotion().canMove = false;
  isEating = true;
  Locomotion().StopRunning();
  if (platform::AudioSource* loop = Looks().eatingLoop.Get()) loop->Play();
  if (platform::Animation* body = Looks().animationBody.Get()) body->CrossFade(eatFromFloorClipName, 0.2f);
  if (platform::Rigidbody* rb = Looks().myRigidbody.Get()) rb->velocity = glm::vec3(0.0f);
  if (core::SimManager* sim = Sim()) {
    sim->pack.MakeFamilyEat(food);
    sim->prey.PlayWaterExplosion(food->transform.Position());
  }
  if (food->CompareTag("Enemy")) {
    if (auto* f = FightOf(food)) f->GetHealthPanel();
  } else if (food->CompareTag("GrassEdible")) {
    if (auto* plant = food->GetComponent<world::GrassMover>()) plant->ShakePlant();
  }
  // Whatever is in the mouth is dropped when a meal starts, so eating and carrying do not overlap.
  ReleasePrey();
}

void PlayerFeeding::StopEating() {
  // Without this test a stray call would free controls that something else, such as a wrestle or a
  // pause, is holding. The meter keeps its value and drains in StepEating.
  if (!isEating) return;
  Locomotion().canAct = true;
  Locomotion().canMove = true;
  isEating = false;
  Locomotion().PlayIdle();
  if (platform::AudioSource* loop = Looks().eatingLoop.Get()) loop->Stop();
}

void PlayerFeeding::StepEating() {
  if (isEating) {
    // Cleared on each step, so that a push received during the meal does not slide the player away
    // from its food.
    if (platform::Rigidbody* rb = Looks().myRigidbody.Get()) rb->velocity = glm::vec3(0.0f);
    // About 100 steps fill the meter from 0 to 1.
    eatCompletionAmount += 0.01f;
    platform::SetSliderValue(eatSlider, eatCompletionAmount);
    if (eatCompletionAmount >= 1.0f) {
      EatingComplete();
    } else if (platform::Animation* body = Looks().animationBody.Get(); body && !body->IsPlaying()) {
      // The eating clip has run out while the meter is still filling, so it is started again.
      body->CrossFade(eatFromFloorClipName, 0.3f);
    }
  } else if (eatCompletionAmount > 0.0f) {
    // An interrupted meal loses progress ten times slower than it gained it: 50 steps of eating
    // bring the meter to 0.5, and about 500 steps take it back to 0.
    eatCompletionAmount -= 0.001f;
    platform::SetSliderValue(eatSlider, eatCompletionAmount);
  }
}

void PlayerFeeding::EatingComplete() {
  eatCompletionAmount = 0.0f;
  platform::SetSliderValue(eatSlider, 0.0f);
  isEating = false;
  if (platform::AudioSource* loop = Looks().eatingLoop.Get()) loop->Stop();
  core::SimManager* sim = Sim();
  platform::GameObject* food = curObjectToEat.Get();
  // The food may have disappeared during the meal. Then there is no reward, but the idle clip, the
  // button and the controls below are still put right.
  if (food && sim) {
    sim->prey.PlayWaterExplosion(food->transform.Position());
    if (food->CompareTag("Enemy")) {
      wildlife::EnemyAggressiveScript* f = FightOf(food);
      // A finished meal takes one bite level from a carcass. With eatenLevel at 0 it yields
      // nothing.
      if (f && f->eatenLevel > 0) {
        f->LoseEatLevel();
        sim->prey.EatEnemy(food, false);
      }
    } else if (food->CompareTag("Crop")) {
      EatCrop(*food);
    } else if (food->CompareTag("Egg")) {
      EatEgg(*food);
    } else if (food->CompareTag("GrassEdible")) {
      // The eaten plant is sunk by 6 units first, then the routine on the manager moves it
      // elsewhere.
      food->transform.SetPosition(food->transform.Position() - glm::vec3(0.0f, 6.0f, 0.0f));
      sim->prey.EatGrass();
      sim->StartRoutine("RepositionGrass", sim->flora.RepositionGrass(food, "FaunaMoverFar", false, false,
                                                                      false, 0.0f, glm::vec3(0.0f), false));
    }
  }
  Locomotion().PlayIdle();
  SetActive(eatButton, false);
  ToggleEatCollider();
  Locomotion().canMove = true;
  Locomotion().canAct = true;
}

void PlayerFeeding::EatCrop(platform::GameObject& crop) {
  if (platform::Animation* body = Looks().animationBody.Get()) body->CrossFade(swallowClipName, 0.5f);
  if (Looks().chewSoundClip)
    platform::AudioSystem::Of(scene).PlayClipAtPoint(Looks().chewSoundClip, transform.Position());
  if (core::SimManager* sim = Sim()) sim->prey.EatCrop();
  // A crop object without a CropScript still feeds the player; it just gets no notice that it was
  // eaten.
  if (auto* c = crop.GetComponent<world::CropScript>()) c->CropEaten();
}

void PlayerFeeding::EatEgg(platform::GameObject& egg) {
  if (platform::Animation* body = Looks().animationBody.Get()) body->CrossFade(swallowClipName, 0.5f);
  if (Looks().chewSoundClip)
    platform::AudioSystem::Of(scene).PlayClipAtPoint(Looks().chewSoundClip, transform.Position());
  core::SimManager* sim = Sim();
  // The treat is reported at the egg's position before the egg is switched off; the random reward
  // follows.
  if (sim) sim->pack.EatTreat(egg.transform.Position());
  egg.SetActive(false);
  if (sim) sim->pack.GainTreat(scene.random.Range(0, 2));
}

void PlayerFeeding::CancelEating() {
  // A hit during a pounce, a camera cut or a wrestle must leave the controls where they are.
  const bool wasEating = isEating;
  // Unlike StopEating, this forgets the food and the progress and plays no idle clip, so a caller
  // such as PlayerKilled can choose the next animation itself.
  isEating = false;
  curObjectToEat.Reset();
  eatCompletionAmount = 0.0f;
  platform::SetSliderValue(eatSlider, 0.0f);
  SetActive(eatButton, false);
  if (wasEating) {
    Locomotion().canMove = true;
    Locomotion().canAct = true;
  }
  if (platform::AudioSource* loop = Looks().eatingLoop.Get()) loop->Stop();
}

}  // namespace tw::player

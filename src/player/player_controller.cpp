#include "player/player_controller.h"

#include <string>

#include "core/sim_manager.h"
#include "platform/animation/animation.h"
#include "platform/effects/camera_shake.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_floating_text.h"

namespace tw::player {

void PlayerController::SetDog(int newAnimalIndex, int newAgeIndex, int newGenderIndex, int newColorIndex,
                              const std::string& texture) {
  curAnimalIndex = newAnimalIndex;
  curAgeIndex = newAgeIndex;
  genderIndex = newGenderIndex;
  colorIndex = newColorIndex;
  curTexture = texture;
}

void PlayerController::SetTinting(const platform::Color& newColor) { curTint = newColor; }

void PlayerController::SetStatsForLevel(int /*level*/) {}

void PlayerController::SetPitch(float newPitch) { curPitch = newPitch; }

// ---- being hurt ----

void PlayerController::HurtPlayer(int dmgAmount, bool isDodgeable) {
  if (!isAlive) return;
  platform::Animation* anim =
      myAnimation ? myAnimation.Get() : gameObject.GetComponent<platform::Animation>();
  if (isDodgeable && scene.random.Value() < dodgeChanceModifier * 0.05f) {
    if (platform::UIFloatingText* t = floatingText.Get()) t->Add("Dodge", platform::Color::White(), 0.5f);
    if (anim && isGrounded && !dodgeAnimationName.empty()) anim->CrossFade(dodgeAnimationName, 0.2f);
  } else {
    if (anim && canAct && !hurtAnimationNames.empty()) {
      int k = scene.random.Range(0, static_cast<int>(hurtAnimationNames.size()) - 1);
      anim->CrossFade(hurtAnimationNames[static_cast<size_t>(k)], 0.2f);
    }
    if (core::SimManager* sim = core::SimManager::instance) sim->vitals.PlayerHit(dmgAmount);
    if (platform::UIFloatingText* t = floatingText.Get())
      t->Add(std::to_string(-dmgAmount), platform::Color::Red(), 0.5f);
    if (platform::CameraShake* c = cameraShake.Get()) c->Shake();
  }
  CancelEating();
  isStealthed = false;
}

void PlayerController::CancelEating() {
  isEating = false;
  curObjectToEat.Reset();
  canMove = true;
  canAct = true;
}

}  // namespace tw::player

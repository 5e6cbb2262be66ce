/*
 * Moves a gate with a tween and a sound when it is told to close or open. gateIsOpen makes a
 * repeated CloseGate or OpenGate do nothing, so neither the move nor the sound starts again.
 */
#include "wildlife/room_gate_script.h"

#include "platform/audio/audio_source.h"
#include "platform/data/field_list.h"
#include "platform/tween/tween_system.h"

namespace tw::wildlife {

void RoomGateScript::Describe(platform::FieldList<RoomGateScript>& f) {
  f.Add("myAudio", &RoomGateScript::myAudio);
  f.Add("gateTransform", &RoomGateScript::gateTransform);
  f.Add("spotToMove", &RoomGateScript::spotToMove);
  f.Add("gateIsOpen", &RoomGateScript::gateIsOpen);
}

void RoomGateScript::Awake() {
  if (!myAudio) myAudio = gameObject.GetComponent<platform::AudioSource>();
  if (!myAudio) myAudio = gameObject.AddComponent<platform::AudioSource>();
}

void RoomGateScript::CloseGate() {
  if (!gateIsOpen) return;
  returnSpot = transform.LocalPosition();
  gateIsOpen = false;
  MoveGate(spotToMove);
}

void RoomGateScript::OpenGate() {
  if (gateIsOpen) return;
  gateIsOpen = true;
  MoveGate(returnSpot);
}

void RoomGateScript::MoveGate(const glm::vec3& localTarget) {
  if (platform::GameObject* gate = gateTransform.Get()) {
    // MoveBy takes an offset, so the target is turned into one: from local y 3 to a target y of 0
    // it is -3.
    const glm::vec3 by = localTarget - gate->transform.LocalPosition();
    platform::TweenSystem::Of(scene).MoveBy(*gate, by, 1.0f);
  }
  if (platform::AudioSource* a = myAudio.Get()) a->Play();
}

}  // namespace tw::wildlife

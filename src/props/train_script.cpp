/*
 * Runs a train forward while isActive is set and lets a station start it for the player. A run is
 * a chain of delayed calls: ActivateTrain, ReturnToStation 30 seconds later, and StopRunning 10
 * seconds after that.
 */
#include "props/train_script.h"

#include "platform/audio/audio_source.h"
#include "platform/data/field_list.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace tw::props {

// isActive is not read from data, so a train starts out idle.
void TrainScript::Describe(platform::FieldList<TrainScript>& f) {
  f.Add("trainSound", &TrainScript::trainSound);
  f.Add("returnStartTransform", &TrainScript::returnStartTransform);
}

// The names must match the strings given to Invoke below.
const platform::MethodTable& TrainScript::Methods() const {
  static const platform::MethodTable table([](platform::MethodTable& t) {
    t.Add("ActivateTrain", &TrainScript::ActivateTrain);
    t.Add("ReturnToStation", &TrainScript::ReturnToStation);
    t.Add("StopRunning", &TrainScript::StopRunning);
  });
  return table;
}

void TrainScript::Update() {
  // A fixed step per frame, as the track was laid out for.
  if (isActive) transform.SetPosition(transform.Position() + transform.Forward() * 0.5f);
}

void TrainScript::ActivateTrain() {
  isActive = true;
  if (platform::AudioSource* s = trainSound.Get()) s->Play();
  Invoke("ReturnToStation", 30.0f);
}

void TrainScript::ReturnToStation() {
  // Without a station object the train keeps its position, but the rest of the chain still runs.
  if (const platform::GameObject* station = returnStartTransform.Get())
    transform.SetPosition(station->transform.Position());
  if (platform::AudioSource* s = trainSound.Get()) s->Play();
  Invoke("StopRunning", 10.0f);
}

void TrainStation::Describe(platform::FieldList<TrainStation>& f) { f.Add("train", &TrainStation::train); }

void TrainStation::OnTriggerEnter(platform::Collider& other) {
  if (!other.gameObject.CompareTag("Player")) return;
  // isActive stays set for the whole 40 seconds, so arriving again cannot start a second,
  // overlapping chain.
  if (TrainScript* t = train.Get(); t && !t->isActive) t->ActivateTrain();
}

}  // namespace tw::props

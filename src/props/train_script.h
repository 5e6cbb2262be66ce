#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class AudioSource;
class GameObject;
}  // namespace tw::platform

namespace tw::props {

// Something that runs along its own axis for a while and comes back to its station: in this sea,
// a current sweeping along a track.
class TrainScript : public platform::Component {
 public:
  static void Describe(platform::FieldList<TrainScript>& fields);
  std::string_view TypeName() const override { return "TrainScript"; }
  const platform::MethodTable& Methods() const override;

  platform::Ref<platform::AudioSource> trainSound;
  bool isActive = false;
  platform::Ref<platform::GameObject> returnStartTransform;  // the station

  void ActivateTrain();
  void ReturnToStation();
  void StopRunning() { isActive = false; }

  void Update() override;
};

// The station's platform: the player arriving there sets an idle train off.
class TrainStation : public platform::Component {
 public:
  static void Describe(platform::FieldList<TrainStation>& fields);
  std::string_view TypeName() const override { return "TrainStation"; }

  platform::Ref<TrainScript> train;

  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace tw::props

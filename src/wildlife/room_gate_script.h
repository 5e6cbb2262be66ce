#pragma once

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class AudioSource;
}  // namespace tw::platform

namespace tw::wildlife {

// The boss room's gate: slides shut for the fight and back open after it.
class RoomGateScript : public platform::Component {
 public:
  static void Describe(platform::FieldList<RoomGateScript>& fields);
  std::string_view TypeName() const override { return "RoomGateScript"; }

  platform::Ref<platform::AudioSource> myAudio;
  platform::Ref<platform::GameObject> gateTransform;
  glm::vec3 spotToMove{0.0f};
  glm::vec3 returnSpot{0.0f};
  bool gateIsOpen = true;

  void Awake() override;
  void CloseGate();
  void OpenGate();

 private:
  void MoveGate(const glm::vec3& localTarget);
};

}  // namespace tw::wildlife

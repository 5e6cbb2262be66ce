#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
class ParticleSystem;
class SphereCollider;
}  // namespace tw::platform

namespace tw::wildlife {

// A krill cloud: feeds the player while it swims inside, thinning until it is used up.
class KrillScript : public platform::Component {
 public:
  static void Describe(platform::FieldList<KrillScript>& fields);
  std::string_view TypeName() const override { return "KrillScript"; }
  const platform::MethodTable& Methods() const override;

  platform::Ref<platform::ParticleSystem> krillParticles;
  platform::Ref<platform::SphereCollider> myCollider;
  float krillAmount = 1.0f;
  bool isKrillBeingEaten = false;

  // Full again, particles flowing and the volume on: a cloud handed out anew.
  void ResetCloud();
  void DisableKrill();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void ShowAmount();
};

}  // namespace tw::wildlife

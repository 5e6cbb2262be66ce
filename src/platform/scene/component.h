#pragma once

#include <string_view>

#include "platform/scene/method_table.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace tw::platform {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

// A behaviour attached to a scene object. Subclass it and override the hooks you need; build
// it only through GameObject::AddComponent, which ties it to its object.
//
// Lifecycle: Awake once when the object is first active; OnEnable/OnDisable whenever the
// component's effective activity changes; Start once before its first step; step hooks only
// while enabled on an active object. Trigger and collision hooks reach every component of the
// object, enabled or not.
class Component : public Tracked {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject;
  Transform& transform;
  Scene& scene;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }
  bool IsDestroyed() const { return destroyPending_; }

  // Names this component answers to; see MethodTable. Override to register operations.
  virtual const MethodTable& Methods() const { return MethodTable::Empty(); }
  // The class name shown in diagnostics.
  virtual std::string_view TypeName() const { return "Component"; }

  // Delayed calls by name, in game time.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;
  // Calls a registered operation now (buttons, animation events). False if the name is unknown.
  bool SendMessage(std::string_view method);

  // Timed routines.
  bool StartRoutine(std::string_view name);  // a registered routine
  bool StartRoutine(std::string_view name, Routine routine);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void AfterAnimation() {}  // bone overrides, after animation has been applied
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

 private:
  friend class Scene;
  friend class GameObject;
  friend class Scheduler;
  // Calls the scheduler holds for it, so that cancelling where there are none costs nothing.
  mutable uint32_t scheduledCalls_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool activeState_ = false;  // last effective activity reported through OnEnable/OnDisable
  bool destroyPending_ = false;
  unsigned hooks_ = 0;
  int slot_[4] = {-1, -1, -1, -1};  // index in each step list of the scene
};

}  // namespace tw::platform

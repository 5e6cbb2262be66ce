/*
 * Ties a component to its object and forwards its requests to the scene. The constructor takes the
 * owner from the slot that AddComponent fills; delayed calls then go to the scene's scheduler and
 * routines to its routine runner, both given this component and mostly a name. SendMessage and
 * starting a routine by name first look the name up in Methods().
 */
#include "platform/scene/component.h"

#include <cstdio>
#include <cstdlib>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

GameObject& Owner() {
  GameObject* o = detail::ConstructingObject();
  if (!o) {
    std::fprintf(stderr, "fatal: a Component was constructed outside GameObject::AddComponent\n");
    std::abort();
  }
  return *o;
}

}  // namespace

// Members are initialised in declaration order, so gameObject is bound before transform and scene
// are read through it.
Component::Component() : gameObject(Owner()), transform(gameObject.transform), scene(gameObject.scene) {}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Enabling under an inactive object only records the flag; RefreshActivity applies it when the
  // object becomes active.
  scene.SetComponentActive(*this, enabled_ && gameObject.ActiveInHierarchy());
}

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject.ActiveInHierarchy(); }

void Component::Invoke(std::string_view method, float delay) {
  scene.Calls().Invoke(*this, method, scene.Now(), delay);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
  scene.Calls().Invoke(*this, method, scene.Now(), delay, rate < 0.0f ? 0.0f : rate);
}

void Component::CancelInvoke(std::string_view method) { scene.Calls().Cancel(*this, method); }
void Component::CancelInvoke() { scene.Calls().CancelAll(*this); }
bool Component::IsInvoking(std::string_view method) const { return scene.Calls().IsPending(*this, method); }
bool Component::IsInvoking() const { return scene.Calls().IsPending(*this); }

bool Component::SendMessage(std::string_view method) {
  const MethodTable::Entry* e = Methods().Find(method);
  if (!e) return false;
  if (e->call) {
    e->call(*this);
  } else if (e->routine) {
    // The result of starting is dropped, so a known routine name returns true even when an
    // inactive object keeps it from running.
    StartRoutine(method);
  }
  return true;
}

bool Component::StartRoutine(std::string_view name) {
  const MethodTable::Entry* e = Methods().Find(name);
  if (!e || !e->routine) return false;
  // The routine object is made first; the overload below may still refuse it.
  return StartRoutine(name, e->routine(*this));
}

bool Component::StartRoutine(std::string_view name, Routine routine) {
  // Like a switched-off object, an inactive one runs no routines.
  if (!gameObject.ActiveInHierarchy() || destroyPending_ || !routine.Valid()) return false;
  scene.Routines().Start(*this, name, std::move(routine), scene.Now(), scene.time.frameCount);
  return true;
}

void Component::StopRoutine(std::string_view name) { scene.Routines().Stop(*this, name); }
void Component::StopAllRoutines() { scene.Routines().StopAll(*this); }
bool Component::IsRoutineRunning(std::string_view name) const {
  return scene.Routines().IsRunning(*this, name);
}

}  // namespace tw::platform

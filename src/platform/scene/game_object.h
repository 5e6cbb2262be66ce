#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace tw::platform {

class Scene;

// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
// The scene owns it; hold Ref<GameObject> to point at one.
class GameObject : public Tracked {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  Scene& scene;
  Transform transform;
  std::string name;
  std::string tag = "Untagged";

  int Layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31; others are ignored
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool ActiveSelf() const { return activeSelf_; }
  // Kept up to date on every change of an active flag or a parent, so asking costs nothing
  // however deep the object sits.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyPending_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    }
    return nullptr;
  }
  // Appends without clearing out, so GetComponentsInChildren can gather a whole tree into one
  // vector.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    }
  }
  // Depth first, starting with this object; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // This object, then its parents.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  void Attach(std::unique_ptr<Component> c, unsigned hooks);

  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  // Index in the scene's object list, set by CreateObject.
  int sceneSlot_ = -1;
};

// Which step hooks a component class overrides; lets the scene skip the others.
namespace hooks {
constexpr unsigned kFixedUpdate = 1u << 0;
constexpr unsigned kUpdate = 1u << 1;
constexpr unsigned kLateUpdate = 1u << 2;
constexpr unsigned kAfterAnimation = 1u << 3;

template <class T>
constexpr unsigned Of() {
  // Taking the address of an inherited hook through T gives a pointer typed to the class that
  // declares it, so the type stays void (Component::*)() until T or a class between them overrides
  // it. Overriding Update and LateUpdate gives 2 | 4 = 6.
  unsigned h = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::AfterAnimation), void (Component::*)()>) h |= kAfterAnimation;
  return h;
}
}  // namespace hooks

namespace detail {
// The object a component is being built for; read by Component's constructor.
GameObject*& ConstructingObject();
}  // namespace detail

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
  // A component's constructor may itself add another component, so the outer object is remembered
  // and put back afterwards. It is also put back on a throw; otherwise a later stray construction
  // would pass Component's owner check.
  GameObject* previous = detail::ConstructingObject();
  detail::ConstructingObject() = this;
  std::unique_ptr<T> c;
  try {
    c = std::make_unique<T>(std::forward<Args>(args)...);
  } catch (...) {
    detail::ConstructingObject() = previous;
    throw;
  }
  detail::ConstructingObject() = previous;
  T& ref = *c;
  // Attach may run Awake and OnEnable, so both can happen before the caller receives the
  // reference.
  Attach(std::move(c), hooks::Of<T>());
  return ref;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Checked again at each level, so an inactive child cuts off its own branch while its siblings
  // are still searched.
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform.Children()) {
    if (T* t = child->gameObject.GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  GetComponents<T>(out);
  for (Transform* child : transform.Children()) {
    child->gameObject.GetComponentsInChildren<T>(out, includeInactive);
  }
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Activity plays no part here: inactive parents are searched too.
  for (const Transform* t = &transform; t; t = t->Parent()) {
    if (T* c = t->gameObject.GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace tw::platform

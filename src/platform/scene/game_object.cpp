#include "platform/scene/game_object.h"

#include "platform/scene/scene.h"

namespace tw::platform {

namespace detail {
GameObject*& ConstructingObject() {
  thread_local GameObject* object = nullptr;
  return object;
}
}  // namespace detail

GameObject::GameObject(Scene& owner, std::string objectName)
    : scene(owner), transform(*this), name(std::move(objectName)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer >= 0 && layer < 32) layer_ = layer;
}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = &transform; t; t = t->Parent()) {
    if (!t->gameObject.activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene.RefreshActivity(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned hooks) {
  Component& ref = *c;
  components_.push_back(std::move(c));
  scene.Register(ref, hooks);
}

}  // namespace tw::platform

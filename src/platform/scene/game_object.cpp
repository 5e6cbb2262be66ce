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

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene.RefreshActivity(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned hooks) {
  Component& ref = *c;
  components_.push_back(std::move(c));
  scene.Register(ref, hooks);
  // A type's table is built the first time it is asked for: asked here, it is built with the
  // first component of its type rather than at a name's first call in play.
  ref.Methods();
}

}  // namespace tw::platform

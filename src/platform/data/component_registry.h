#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "platform/data/field_list.h"
#include "platform/scene/game_object.h"

namespace tw::platform {

// Component types scene data may name, each with the fields it declared in its Describe.
// The engine registers its own (RegisterPlatformComponents); the game adds its types at start-up.
class ComponentRegistry {
 public:
  struct Type {
    std::string name;
    std::type_index type;
    // Adds the component; returns it and the address its fields are read into.
    std::function<std::pair<Component*, void*>(GameObject&)> create;
    const FieldSet* fields;
  };

  // Registering a name twice is a programming error (std::logic_error).
  template <class T>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    static_assert(std::is_default_constructible_v<T>, "scene data builds components without arguments");
    Insert(Type{std::move(name), std::type_index(typeid(T)),
                [](GameObject& o) -> std::pair<Component*, void*> {
                  T& c = o.AddComponent<T>();
                  return {&c, &c};
                },
                &FieldsOf<T>()});
  }

  // A type that needs something only the program has (the save store, say): make adds it.
  template <class T>
  void Register(std::string name, std::function<T&(GameObject&)> make) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    Insert(Type{std::move(name), std::type_index(typeid(T)),
                [make = std::move(make)](GameObject& o) -> std::pair<Component*, void*> {
                  T& c = make(o);
                  return {&c, &c};
                },
                &FieldsOf<T>()});
  }

  const Type* Find(std::string_view name) const;
  const std::string* NameOf(std::type_index type) const;
  size_t Size() const { return types_.size(); }

 private:
  void Insert(Type type);

  std::map<std::string, Type, std::less<>> types_;
  std::unordered_map<std::type_index, std::string> names_;
};

}  // namespace tw::platform

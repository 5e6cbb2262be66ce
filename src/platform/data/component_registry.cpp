/*
 * Fills two lookups together, name to type entry and C++ type to name, and answers a miss with
 * nullptr.
 */
#include "platform/data/component_registry.h"

#include <stdexcept>

namespace tw::platform {

void ComponentRegistry::Insert(Type type) {
  if (types_.count(type.name))
    throw std::logic_error("component type '" + type.name + "' is registered twice");
  names_.emplace(type.type, type.name);
  // Copied before the move below, so the map key and the stored entry both hold the name.
  std::string name = type.name;
  types_.emplace(std::move(name), std::move(type));
}

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

const std::string* ComponentRegistry::NameOf(std::type_index type) const {
  auto it = names_.find(type);
  return it == names_.end() ? nullptr : &it->second;
}

}  // namespace tw::platform

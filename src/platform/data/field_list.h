#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/data/field_codec.h"
#include "platform/data/field_set.h"

namespace tw::platform {

// What a type's static Describe fills in, once, beside the class:
//
//   static void Describe(FieldList<Body>& fields) {
//     fields.Add("mass", &Body::mass).Min(0);
//     fields.Add("target", &Body::target);  // Ref<GameObject>, by name
//   }
//
// Fields of a base class come with fields.Include<Base>() (which calls Base::Describe).
template <class T>
class FieldList {
 public:
  explicit FieldList(FieldSet& set, std::function<void*(void*)> adapt = {})
      : set_(set), adapt_(std::move(adapt)) {}

  template <class V, class C>
  FieldOptions Add(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the described type or a base");
    static_assert(Loadable<V>, "this field type cannot be read from scene data");
    return Declare(std::move(name), [member](T& t, const nlohmann::json& value, FieldReader& reader,
                                             const FieldLimits& limits) {
      FieldCodec<V>::Read(value, t.*member, reader, limits);
    });
  }

  // Records each object lists for itself, read under their names after the declared fields, as
  // member records would be: list(t) gives each one's name, address and fields.
  void AddParts(std::function<std::vector<FieldSet::Part>(T&)> list) {
    auto adapt = adapt_;
    set_.SetParts([list = std::move(list), adapt](void* object) {
      return list(*static_cast<T*>(adapt ? adapt(object) : object));
    });
  }

  template <class Base>
  void Include() {
    static_assert(std::is_base_of_v<Base, T>);
    auto adapt = adapt_;
    // The conversions nest, so the pointer becomes T first and Base second. The explicit cast
    // matters when Base does not sit at the start of T: treating the raw pointer as a Base would
    // then address the wrong bytes.
    FieldList<Base> base(set_, [adapt](void* object) -> void* {
      T* t = static_cast<T*>(adapt ? adapt(object) : object);
      return static_cast<Base*>(t);
    });
    Base::Describe(base);
  }

 private:
  template <class Read>
  FieldOptions Declare(std::string name, Read read) {
    auto adapt = adapt_;
    return FieldOptions(
        set_.Add(std::move(name), [read, adapt](void* object, const nlohmann::json& value,
                                                FieldReader& reader, const FieldLimits& limits) {
          read(*static_cast<T*>(adapt ? adapt(object) : object), value, reader, limits);
        }));
  }

  FieldSet& set_;
  std::function<void*(void*)> adapt_;
};

template <class T>
const FieldSet& FieldsOf() {
  static const FieldSet fields = [] {
    FieldSet set;
    // A type without Describe gets an empty set, so any field given for it is reported as unknown.
    if constexpr (Describable<T>) {
      FieldList<T> list(set);
      T::Describe(list);
    }
    return set;
  }();
  return fields;
}

}  // namespace tw::platform

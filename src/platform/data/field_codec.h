#pragma once

#include <array>
#include <concepts>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/color.h"
#include "platform/data/field_reader.h"
#include "platform/data/field_set.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {

// How one C++ type is read from JSON; a fault is reported at the reader's pointer. Supported:
// bool, int, float, std::string, glm::vec2/vec3, glm::quat (from
// Euler degrees), Color ([r,g,b(,a)] or "#rrggbb(aa)"), nlohmann::json (kept as is), enums that
// name their values, records with a static Describe, std::vector and std::array of those, and
// Ref<GameObject> / Ref<SomeComponent> (an object name, bound once the whole tree exists).
template <class V>
struct FieldCodec;

// An enum becomes loadable by declaring, beside it (found by argument-dependent lookup):
//   constexpr auto EnumNames(Kind) { return std::array{std::pair{"fish", Kind::fish}, ...}; }
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  EnumNames(e);
};

template <class T>
concept Describable = requires(FieldList<T>& fields) {
  T::Describe(fields);
};

template <class V>
concept Loadable = requires(const nlohmann::json& j, V& v, FieldReader& r, const FieldLimits& l) {
  FieldCodec<V>::Read(j, v, r, l);
};

// Reports a value outside the declared limits; true when it is inside.
bool CheckLimits(double value, FieldReader& reader, const FieldLimits& limits);

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& j, bool& out, FieldReader& r, const FieldLimits& l);
};
template <>
struct FieldCodec<int> {
  static void Read(const nlohmann::json& j, int& out, FieldReader& r, const FieldLimits& l);
};
template <>
struct FieldCodec<float> {
  static void Read(const nlohmann::json& j, float& out, FieldReader& r, const FieldLimits& l);
};
template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& out, FieldReader& r, const FieldLimits& l);
};
template <>
struct FieldCodec<glm::vec2> {
  static void Read(const nlohmann::json& j, glm::vec2& out, FieldReader& r, const FieldLimits& l);
};
template <>
struct FieldCodec<glm::vec3> {
  static void Read(const nlohmann::json& j, glm::vec3& out, FieldReader& r, const FieldLimits& l);
};
template <>
struct FieldCodec<glm::quat> {
  static void Read(const nlohmann::json& j, glm::quat& out, FieldReader& r, const FieldLimits& l);
};
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& j, Color& out, FieldReader& r, const FieldLimits& l);
};
template <>
struct FieldCodec<nlohmann::json> {
  static void Read(const nlohmann::json& j, nlohmann::json& out, FieldReader&, const FieldLimits&) {
    out = j;
  }
};

template <NamedEnum E>
struct FieldCodec<E> {
  static void Read(const nlohmann::json& j, E& out, FieldReader& r, const FieldLimits&) {
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      for (const auto& [name, value] : EnumNames(E{})) {
        if (s == name) {
          out = value;
          return;
        }
      }
    }
    std::string names;
    for (const auto& [name, value] : EnumNames(E{})) {
      if (!names.empty()) names += ", ";
      names += name;
    }
    r.Error("expected one of " + names + ", got " + FieldReader::Describe(j));
  }
};

template <Describable T>
struct FieldCodec<T> {
  static void Read(const nlohmann::json& j, T& out, FieldReader& r, const FieldLimits&) {
    FieldsOf<T>().Read(&out, j, r);
  }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static void Read(const nlohmann::json& j, std::vector<V>& out, FieldReader& r, const FieldLimits& l) {
    if (!j.is_array()) {
      r.Error("expected an array, got " + FieldReader::Describe(j));
      return;
    }
    // Read in place: references inside elements are bound to these very slots later.
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      FieldReader::Scope scope(r, i);
      if constexpr (std::is_same_v<V, bool>) {
        bool b = false;
        FieldCodec<bool>::Read(j[i], b, r, l);
        out[i] = b;
      } else {
        FieldCodec<V>::Read(j[i], out[i], r, l);
      }
    }
  }
};

template <class V, size_t N>
struct FieldCodec<std::array<V, N>> {
  static void Read(const nlohmann::json& j, std::array<V, N>& out, FieldReader& r, const FieldLimits& l) {
    if (!j.is_array() || j.size() != N) {
      r.Error("expected an array of " + std::to_string(N) + ", got " + FieldReader::Describe(j));
      return;
    }
    for (size_t i = 0; i < N; ++i) {
      FieldReader::Scope scope(r, i);
      FieldCodec<V>::Read(j[i], out[i], r, l);
    }
  }
};

template <class C>
struct FieldCodec<Ref<C>> {
  static void Read(const nlohmann::json& j, Ref<C>& out, FieldReader& r, const FieldLimits&) {
    if (j.is_null()) {
      out.Reset();
      return;
    }
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
      r.Error("expected the name of an object or null, got " + FieldReader::Describe(j));
      return;
    }
    Ref<C>* slot = &out;
    std::string name = j.get<std::string>();
    if constexpr (std::is_same_v<C, GameObject>) {
      r.DeferReference(name, [slot](GameObject& o) {
        *slot = o;
        return std::string();
      });
    } else {
      static_assert(std::is_base_of_v<Component, C>, "a Ref field points at a GameObject or a Component");
      std::string typeName = r.TypeNameOf(std::type_index(typeid(C)));
      r.DeferReference(name, [slot, typeName](GameObject& o) {
        C* c = o.GetComponent<C>();
        if (!c) return "object '" + o.name + "' has no " + typeName;
        *slot = c;
        return std::string();
      });
    }
  }
};

}  // namespace tw::platform

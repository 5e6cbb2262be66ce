/*
 * Gives the scene-data tests a set of types that covers the kinds of field the loader reads:
 * numbers, text, vectors, colours, enums, lists, nested records, layer masks and references. Each
 * type has a static Describe that ties a JSON name to a member and states its limits. Member
 * initialisers are the defaults that remain when a description leaves a field out.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/field_list.h"
#include "platform/scene/component.h"

// Small component types the scene-data tests load, declared the way game types declare theirs.
namespace tw::platform::testing {

enum class Temper { Aggressive, Neutral, Evasive };
// The argument only selects the overload by its type. The names are the spellings accepted in
// JSON, and their order is the order shown in the error for an unknown value.
constexpr auto EnumNames(Temper) {
  return std::array{std::pair<std::string_view, Temper>{"Aggressive", Temper::Aggressive},
                    std::pair<std::string_view, Temper>{"Neutral", Temper::Neutral},
                    std::pair<std::string_view, Temper>{"Evasive", Temper::Evasive}};
}

// A plain record, not a component: it appears only inside a list, yet its fields are limited and
// checked the same way.
struct Stage {
  int level = 0;
  float size = 1.0f;
  std::string clip;
  static void Describe(FieldList<Stage>& fields) {
    fields.Add("level", &Stage::level).Min(0);
    fields.Add("size", &Stage::size).Min(0);
    fields.Add("clip", &Stage::clip);
  }
};

class Body : public Component {
 public:
  float mass = 1.0f;
  bool useGravity = true;
  static void Describe(FieldList<Body>& fields) {
    fields.Add("mass", &Body::mass).Min(0);
    fields.Add("useGravity", &Body::useGravity);
  }
};

class Critter : public Component {
 public:
  int level = 1;
  float speed = 2.0f;
  std::string title = "none";
  glm::vec2 stick{0.0f};
  glm::vec3 home{0.0f};
  glm::quat facing{1, 0, 0, 0};
  Color tint = Color::White();
  Temper temper = Temper::Neutral;
  std::vector<int> drops;
  std::vector<bool> flags;
  std::array<float, 2> range{0, 0};
  std::vector<Stage> stages;
  int rayLayers = 0;
  Ref<GameObject> target;
  Ref<Body> body;
  std::vector<Ref<GameObject>> friends;

  // What the component saw when it woke: fields and references must be set by then.
  bool bodyAtAwake = false;
  bool targetAtAwake = false;
  void Awake() override {
    // Recorded here because a check made after loading could not tell whether the references were
    // bound before or after waking.
    bodyAtAwake = static_cast<bool>(body);
    targetAtAwake = static_cast<bool>(target);
  }

  static void Describe(FieldList<Critter>& fields) {
    fields.Add("level", &Critter::level).Range(1, 100);
    fields.Add("speed", &Critter::speed).Min(0);
    fields.Add("title", &Critter::title);
    fields.Add("stick", &Critter::stick);
    fields.Add("home", &Critter::home);
    fields.Add("facing", &Critter::facing);
    fields.Add("tint", &Critter::tint);
    fields.Add("temper", &Critter::temper);
    // On a list the limit applies to the elements, so [1, -2] is refused at its second entry.
    fields.Add("drops", &Critter::drops).Min(0);
    fields.Add("flags", &Critter::flags);
    fields.Add("range", &Critter::range);
    fields.Add("stages", &Critter::stages);
    // The member is an int of layer bits, but the JSON gives a list of layer names.
    fields.Add("rayLayers", &Critter::rayLayers).LayerMask();
    fields.Add("target", &Critter::target);
    fields.Add("body", &Critter::body);
    fields.Add("friends", &Critter::friends);
  }
};

// A derived type takes its base's fields and adds its own.
class Boss : public Critter {
 public:
  float rage = 0.0f;
  static void Describe(FieldList<Boss>& fields) {
    fields.Include<Critter>();
    // Required overrides the default: a Boss without rage is refused although the member starts at
    // 0.
    fields.Add("rage", &Boss::rage).Required();
  }
};

}  // namespace tw::platform::testing

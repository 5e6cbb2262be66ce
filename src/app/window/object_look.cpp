#include "app/window/object_look.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/animation/animation.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "wildlife/enemy_aggressive_script.h"

namespace tw::window {
namespace {

// Characters go through unsigned char because tolower is undefined for negative values, which a
// plain char can give for bytes above 127.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Matches anywhere in the name, also inside a longer word; the name must already be in lower case.
bool Has(const std::string& lower, std::string_view word) { return lower.find(word) != std::string::npos; }

// The first word of a name: up to an underscore, a digit or the next capital ("SeaTurtleFemale"
// gives "seaturtle" only with its words joined, so the words before a stage or gender word count).
std::string KindOf(const std::string& mesh) {
  // A name with an underscore ends there and skips the stage words below: "Shark_Baby" and
  // "SharkBaby" both give "shark".
  std::string lower = Lower(mesh);
  const size_t cut = lower.find('_');
  if (cut != std::string::npos) return lower.substr(0, cut);
  // "female" has to come before "male": "sharkfemale" cut at "male" first would leave "sharkfe". A
  // word at the very start is not cut, so the kind does not become empty.
  for (std::string_view w : {"youngest", "juvenile", "grown", "female", "male", "baby", "adult"}) {
    const size_t at = lower.find(w);
    if (at != std::string::npos && at > 0) lower = lower.substr(0, at);
  }
  return lower;
}

// One row of a table: a lower-case word and what it stands for, a colour in kColors or width,
// height and length factors in kBodies.
struct Word {
  std::string_view word;
  glm::vec3 value;
};

// Colour words of the materials and textures, most specific first ("blacktip" is a kind, not black).
constexpr Word kColors[] = {
    {"albino", {0.93f, 0.88f, 0.88f}}, {"grey", {0.52f, 0.56f, 0.6f}},   {"gray", {0.52f, 0.56f, 0.6f}},
    {"blue", {0.28f, 0.42f, 0.72f}},   {"gold", {0.86f, 0.68f, 0.28f}},  {"white", {0.9f, 0.9f, 0.88f}},
    {"brown", {0.5f, 0.36f, 0.22f}},   {"green", {0.3f, 0.58f, 0.34f}},  {"red", {0.75f, 0.26f, 0.2f}},
    {"pink", {0.9f, 0.55f, 0.6f}},     {"purple", {0.5f, 0.3f, 0.65f}},  {"orange", {0.9f, 0.5f, 0.2f}},
    {"dark", {0.22f, 0.24f, 0.28f}},   {"tiger", {0.62f, 0.52f, 0.34f}},
};

// A kind's body: eels long and thin, turtles and crabs wide and flat, rays flatter still.
constexpr Word kBodies[] = {
    {"eel", {0.5f, 0.5f, 1.7f}},      {"turtle", {1.7f, 0.75f, 0.95f}},    {"crab", {1.9f, 0.6f, 0.8f}},
    {"ray", {2.2f, 0.35f, 0.9f}},     {"orca", {1.25f, 1.3f, 1.1f}},       {"whale", {1.3f, 1.3f, 1.2f}},
    {"lionfish", {1.0f, 1.4f, 0.8f}}, {"hammerhead", {1.1f, 0.9f, 1.05f}},
};

// The table's order decides, not the place in the name: "darkgrey" gives grey because grey is the
// earlier row. Null when no word matches.
const Word* Find(const std::string& lower, const Word* begin, const Word* end) {
  for (const Word* w = begin; w != end; ++w) {
    if (Has(lower, w->word)) return w;
  }
  return nullptr;
}

bool ColorWord(const std::string& lower) {
  return Find(lower, std::begin(kColors), std::end(kColors)) != nullptr;
}

}  // namespace

ObjectLook ObjectLook::FromNames(const std::string& mesh, const std::string& material,
                                 const std::string& texture, const std::string& object, bool animated) {
  ObjectLook look;
  const std::string m = Lower(mesh);
  const std::string o = Lower(object);
  const std::string colorNames = Lower(texture) + " " + Lower(material);
  // An object without a mesh name is shaped by its own name instead.
  look.shape = ShapeForMesh(mesh.empty() ? object : mesh, animated);
  // An animated thing that came out as a sphere is taken for a swimmer, unless its mesh name asks
  // for a sphere or an egg.
  if (animated && look.shape == Shape::Sphere && !Has(m, "sphere") && !Has(m, "egg"))
    look.shape = Shape::FishBody;

  // Tested before the kinds, so a dead animal's mesh or colour words do not give it a living look.
  if (Has(o, "carcass") || Has(o, "piece") || Has(m, "carcass")) {
    look.color = {0.56f, 0.2f, 0.18f};
    look.proportions = Has(o, "piece") ? glm::vec3(0.6f, 0.35f, 0.6f) : glm::vec3(1.4f, 0.6f, 1.0f);
    return look;
  }
  // Only without a mesh name; a fish with a mesh goes on to the colour and body tables.
  if (!animated && Has(o, "fish") && m.empty()) {
    look.shape = Shape::FishBody;
    look.color = {0.72f, 0.78f, 0.82f};
    look.proportions = glm::vec3(0.35f);
    return look;
  }
  if (Has(o, "egg") || Has(m, "egg")) {
    look.color = {0.93f, 0.9f, 0.78f};
    return look;
  }
  if (Has(o, "stone") || Has(o, "gate") || Has(o, "rock")) {
    look.color = {0.42f, 0.42f, 0.4f};
    if (look.shape == Shape::Sphere) look.shape = Shape::Box;
    return look;
  }

  // The material's name stands in for a missing mesh name; with neither, the kind is empty and the
  // default grey remains if no colour word matches.
  const std::string kind = KindOf(mesh.empty() ? material : mesh);
  if (const Word* c = Find(colorNames, std::begin(kColors), std::end(kColors))) {
    look.color = c->value;
  } else if (!kind.empty()) {
    // No colour word: a muted colour of the kind's own, the same every time.
    const size_t h = std::hash<std::string>()(kind);
    // Three cosines a third of a turn apart change the hue while the average stays near 0.5. A
    // remainder of 90 is a quarter turn and gives about (0.5, 0.66, 0.34).
    const float hue = static_cast<float>(h % 360u) / 360.0f * 6.2831853f;
    look.color =
        glm::vec3(0.5f) + 0.18f * glm::vec3(std::cos(hue), std::cos(hue - 2.094f), std::cos(hue + 2.094f));
  }
  if (!kind.empty()) {
    // Kinds of one colour index still differ a little in shade.
    const float shade =
        0.9f + 0.2f * static_cast<float>(std::hash<std::string>()(kind + "#") % 101u) / 100.0f;
    // The remainder runs from 0 to 100, so the shade runs from 0.9 to 1.1. The added "#" gives a
    // hash of its own, not tied to the hue.
    look.color *= shade;
  }
  // Young ones are paler: a quarter of the way to white takes 0.52 to 0.64.
  if (Has(m, "youngest") || Has(m, "baby")) {
    look.color = glm::mix(look.color, glm::vec3(1.0f), 0.25f);
  } else if (Has(m, "juvenile")) {
    look.color = glm::mix(look.color, glm::vec3(1.0f), 0.12f);
  }
  if (Has(m, "female")) look.color *= glm::vec3(1.05f, 0.98f, 0.96f);
  // The kind is searched along with the mesh name so that a material's name can still pick a body
  // when the mesh has none.
  if (const Word* b = Find(kind + " " + m, std::begin(kBodies), std::end(kBodies)))
    look.proportions = b->value;
  // The factors above can pass 1: white's 0.9 * 1.1 * 1.05 is about 1.04.
  look.color = glm::clamp(look.color, glm::vec3(0.0f), glm::vec3(1.0f));
  return look;
}

ObjectLook ObjectLook::Of(const platform::Renderer& r) {
  const platform::Material* mat = r.sharedMaterial.get();
  const bool skinned = dynamic_cast<const platform::SkinnedMeshRenderer*>(&r) != nullptr;
  const bool animated = skinned || r.gameObject.GetComponentInParent<platform::Animation>() != nullptr;
  std::string object = r.gameObject.name;
  if (const platform::Transform* p = r.transform.Parent()) object = p->gameObject.name + "/" + object;
  ObjectLook look = FromNames(r.mesh, mat ? mat->name : "", mat ? mat->MainTexture() : "", object, animated);
  std::string kind = r.mesh;
  if (const auto* wild = r.gameObject.GetComponentInParent<wildlife::EnemyAggressiveScript>()) {
    if (!wild->enemyName.empty()) kind = wild->enemyName;
  }
  const bool meat = look.color == glm::vec3(0.56f, 0.2f, 0.18f);  // a carcass stays meat
  if (!meat && (look.shape == Shape::FishBody || !kind.empty())) {
    look.plan = PlanForKind(kind.empty() ? object : kind);
    if (look.plan == BodyPlan::None && look.shape == Shape::FishBody) look.plan = BodyPlan::Fish;
  }
  const bool worded = mat && ColorWord(Lower(mat->MainTexture()) + " " + Lower(mat->name));
  if (look.plan != BodyPlan::None) {
    // The models have their kind's shape already; only a school's fish stay small. Without a
    // colour word the kind's own colours, which the material's colour tints.
    if (look.proportions != glm::vec3(0.35f)) look.proportions = glm::vec3(1.0f);
    if (!worded) look.color = NaturalColor(look.plan, kind);
  }
  if (mat && mat->HasProperty(platform::Material::kMainColor)) {
    const platform::Color c = mat->MainColor();
    if (std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b)) {
      const glm::vec3 own = glm::clamp(glm::vec3(c.r, c.g, c.b), glm::vec3(0.0f), glm::vec3(4.0f));
      // Without a texture the colour is the whole look; over a texture (or an animal's own
      // colours) it tints it.
      look.color = mat->MainTexture().empty() && look.plan == BodyPlan::None ? own : look.color * own;
    }
  }
  if (mat && mat->HasProperty("_TintColor")) {
    const platform::Color c = mat->GetColor("_TintColor");
    if (std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b)) {
      look.color *= glm::clamp(glm::vec3(c.r, c.g, c.b), glm::vec3(0.0f), glm::vec3(4.0f));
    }
  }
  return look;
}

}  // namespace tw::window

#pragma once

#include <string>

#include <glm/glm.hpp>

#include "app/window/animal_models.h"
#include "app/window/shape_library.h"

namespace tw::platform {
class Renderer;
}

namespace tw::window {

// How one renderer is drawn without art: the shape, the body's proportions and the colour, read
// from the names the scene data gives it. The kind comes from the mesh's name (its first word),
// the stage and gender from the mesh's words ("youngest", "juvenile", "female"), the colour index
// from the material's or texture's colour word ("Grey", "Blue", "Gold"). The material's own
// colour tints a textured material (the game writes the player's tint there) and is the colour
// of one without a texture. Carcasses and their pieces
// look like meat, fish of a school like small silver fish, whatever has no name a plain grey.
struct ObjectLook {
  Shape shape = Shape::Sphere;
  // An animal is drawn as the model of its body plan (its kind: a wild animal's own name, else
  // the mesh's), coloured as the game tints it or in its kind's own colours.
  BodyPlan plan = BodyPlan::None;
  glm::vec3 proportions{1.0f};  // multiplies the shape's unit size before the object's own scale
  glm::vec3 color{0.6f};

  static ObjectLook Of(const platform::Renderer& renderer);
  // The same from bare names, for tests and for renderers of other kinds.
  static ObjectLook FromNames(const std::string& mesh, const std::string& material,
                              const std::string& texture, const std::string& object, bool animated);
};

}  // namespace tw::window

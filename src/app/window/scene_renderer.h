#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/animal_models.h"
#include "app/window/camera_view.h"
#include "app/window/scene_look.h"
#include "app/window/shader_program.h"
#include "app/window/shape_library.h"

namespace tw::platform {
class Scene;
class TerrainCollider;
}  // namespace tw::platform

namespace tw::window {

class PoseHistory;

// Draws the world of a scene with OpenGL 3.3: the sky, the terrain and the ground boxes (lit and
// coloured by depth), the water surface at y = 0 from above and below, every visible renderer
// as a procedural shape in its material's colour, dens as rings of boulders round a dark nest,
// treasure chests as banded boxes, and the particle systems as points.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Needs a current GL context; false with a reason when the shaders are refused.
  bool Init(std::string& error);
  // Bodies are drawn between their last two step poses when a history is given.
  void Draw(const platform::Scene& scene, const CameraView& view, const SceneLook& look,
            const PoseHistory* poses = nullptr);

 private:
  struct Mesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    int count = 0;
  };
  // A height field's triangles grouped in square tiles, each with its bounds, so only the tiles
  // in view and short of the fog are drawn: the sea floor is a hundred thousand triangles.
  struct TerrainTile {
    int first = 0;
    int count = 0;
    glm::vec3 lo{0.0f};
    glm::vec3 hi{0.0f};
  };
  struct TerrainMesh {
    Mesh mesh;
    std::vector<TerrainTile> tiles;
    size_t signature = 0;
    bool seen = false;
  };

  static Mesh Upload(const ShapeMesh& vertices);
  static void Free(Mesh& m);
  void SetLook(const ShaderProgram& p, const CameraView& view, const SceneLook& look) const;
  void DrawSky(const CameraView& view, const SceneLook& look);
  void DrawGround(const platform::Scene& scene, const CameraView& view, const SceneLook& look);
  void DrawObjects(const platform::Scene& scene);
  // What the game keeps without a renderer but a player should see: dens and treasure chests.
  void DrawProps(const platform::Scene& scene);
  void DrawShape(Shape shape, const glm::mat4& model, glm::vec3 color);
  void DrawWater(const CameraView& view, const SceneLook& look);
  void DrawParticles(const platform::Scene& scene, const CameraView& view, const SceneLook& look);
  const TerrainMesh& Terrain(const platform::TerrainCollider& t);

  ShaderProgram sky_, lit_, water_, points_;
  std::array<Mesh, static_cast<size_t>(Shape::Count)> shapes_{};
  std::array<Mesh, static_cast<size_t>(BodyPlan::Count)> animals_{};
  std::map<const platform::TerrainCollider*, TerrainMesh> terrains_;
  unsigned emptyVao_ = 0;
  Mesh quad_;
  unsigned pointVao_ = 0;
  unsigned pointVbo_ = 0;
  std::vector<float> pointData_;
  float time_ = 0.0f;
  const PoseHistory* poses_ = nullptr;
};

}  // namespace tw::window

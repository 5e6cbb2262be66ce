#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace tw::platform {
template <class T>
class FieldList;
}

namespace tw::world {

// The sea floor, generated from a few parameters and a seed kept in the scene data: a shallow
// shelf round the middle, reefs on it, slopes down to the deep, a few islands above the water
// line, and a flat cove under each den. It fills the terrain collider on its object; the object
// sits so that the grid is centred on the world's origin.
class SeaFloor : public platform::Component {
 public:
  static void Describe(platform::FieldList<SeaFloor>& fields);
  std::string_view TypeName() const override { return "SeaFloor"; }

  int seed = 1;
  float size = 1200.0f;       // metres on a side
  int resolution = 241;       // grid points on a side
  float shelfDepth = -30.0f;  // the floor round the middle
  float shelfRadius = 260.0f;
  float deepDepth = -300.0f;  // the floor far out
  float roughness = 12.0f;    // metres of noise on the floor
  int reefCount = 14;
  int islandCount = 3;
  float islandHeight = 14.0f;                              // above the water line at their tops
  std::vector<platform::Ref<platform::GameObject>> coves;  // den centres: the floor is flat under them
  float coveRadius = 24.0f;

  void Awake() override;

  // Builds the field now (Awake does it once); also for tests.
  void Generate();
  // The floor's height at a world point (between grid points: bilinear); the deep outside the grid.
  float HeightAt(float x, float z) const;
  const std::vector<float>& Heights() const { return heights_; }

 private:
  float Noise(float x, float z) const;
  float CellSize() const { return size / static_cast<float>(resolution - 1); }

  std::vector<float> heights_;
  std::vector<glm::vec4> reefs_;    // x, z, radius, height
  std::vector<glm::vec4> islands_;  // x, z, radius, height above the shelf
  uint64_t noiseSeed_ = 0;
};

}  // namespace tw::world

#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/frame_system.h"

namespace tw::platform {
class GameObject;
class Scene;
}  // namespace tw::platform

namespace tw::window {

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The last two physics-step poses of every drawn or simulated body. Steps come 50 times a second
// and frames at the screen's pace, so a body drawn where the last step left it judders; a frame
// draws it part way from the step before, by the step fraction the loop reports (one step late,
// never ahead of the simulation). What the game moved after the step (the chase camera turns
// the player every frame) is drawn as it stands. Added after physics, so it sees each step's result.
class PoseHistory : public platform::FrameSystem {
 public:
  // Farther than this in one step is a jump (a respawn), drawn at once rather than as a streak.
  static constexpr float kMaxBlendDistance = 8.0f;

  // The scene's own history; added on first use (a reloaded scene gets a fresh one).
  static PoseHistory& Of(platform::Scene& scene);

  explicit PoseHistory(const platform::Scene& scene) : scene_(scene) {}

  void PhysicsStep(float stepLength) override;

  // Where the object is drawn after the frame that just ran.
  Pose DrawPose(const platform::GameObject& o) const;
  // Its world matrix moved to that pose (its own scale kept).
  glm::mat4 DrawMatrix(const platform::GameObject& o) const;
  size_t TrackedCount() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const void> life;  // an address reused by a later object is not this one
    Pose previous;
    Pose current;
    int64_t step = 0;
  };
  const Entry* Find(const platform::GameObject& o) const;

  const platform::Scene& scene_;
  std::unordered_map<const platform::GameObject*, Entry> entries_;
};

}  // namespace tw::window

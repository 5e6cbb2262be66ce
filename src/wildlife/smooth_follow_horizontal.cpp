#include "wildlife/smooth_follow_horizontal.h"

#include "platform/core/math.h"
#include "platform/data/field_list.h"
#include "platform/scene/scene.h"

namespace tw::wildlife {

void SmoothFollowHorizontal::Describe(platform::FieldList<SmoothFollowHorizontal>& f) {
  f.Add("target", &SmoothFollowHorizontal::target);
  f.Add("distance", &SmoothFollowHorizontal::distance);
  f.Add("rotationDamping", &SmoothFollowHorizontal::rotationDamping);
}

void SmoothFollowHorizontal::LateUpdate() {
  const platform::GameObject* followed = target.Get();
  if (!followed) return;
  const float yaw = platform::math::LerpAngle(transform.EulerAngles().y, followed->transform.EulerAngles().y,
                                              rotationDamping * scene.time.deltaTime);
  // The heading is smoothed from the marker's own yaw, which nothing here turns: the marker
  // stands behind the target along a heading a step from its own toward the target's.
  const glm::quat turn = platform::math::Euler(glm::vec3(0.0f, yaw, 0.0f));
  const glm::vec3 heading = turn * glm::vec3(0, 0, 1);
  glm::vec3 p = followed->transform.Position() - distance * heading;
  // Only x and z follow: the marker keeps its own height.
  p.y = transform.Position().y;
  transform.SetPosition(p);
}

}  // namespace tw::wildlife

#pragma once

#include <string>
#include <vector>

namespace tw::platform {
template <class T>
class FieldList;
class Animation;
class Scene;
}  // namespace tw::platform

namespace tw::wildlife {

// A clip or a sound as an animal's scene data names it: a name and a length in seconds.
struct ClipEntry {
  static void Describe(platform::FieldList<ClipEntry>& fields);
  std::string name;
  float length = 1.0f;
  bool loop = false;

  // Adds the clips an animation does not know yet.
  static void AddMissing(platform::Animation& animation, const std::vector<ClipEntry>& clips);
  // Makes the sounds known to the scene's audio.
  static void RegisterSounds(platform::Scene& scene, const std::vector<ClipEntry>& sounds);
};

}  // namespace tw::wildlife

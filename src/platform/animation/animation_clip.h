#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tw::platform {
template <class T>
class FieldList;
}  // namespace tw::platform

namespace tw::platform {

// How a clip's playhead behaves at its ends. Default defers to the Animation's own mode, and
// that to Once.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
constexpr auto EnumNames(WrapMode) {
  return std::array{std::pair{"Default", WrapMode::Default}, std::pair{"Once", WrapMode::Once},
                    std::pair{"Loop", WrapMode::Loop}, std::pair{"PingPong", WrapMode::PingPong},
                    std::pair{"ClampForever", WrapMode::ClampForever}};
}

// A method called by name on the animated object's components when the playhead passes `time`.
struct AnimationEvent {
  static void Describe(FieldList<AnimationEvent>& fields);
  float time = 0.0f;
  std::string functionName;
};

// A clip as scene data describes it: a name, a length in seconds, a wrap mode and its events.
struct AnimationClip {
  static void Describe(FieldList<AnimationClip>& fields);
  std::string name;
  float length = 0.0f;
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationEvent> events;
};

}  // namespace tw::platform

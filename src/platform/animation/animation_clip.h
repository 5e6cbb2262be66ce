#pragma once

#include <string>
#include <vector>

namespace tw::platform {

// How a clip's playhead behaves at its ends. Default defers to the Animation's own mode, and
// that to Once.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

// A method called by name on the animated object's components when the playhead passes `time`.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
};

// A clip as scene data describes it: a name, a length in seconds, a wrap mode and its events.
struct AnimationClip {
  std::string name;
  float length = 0.0f;
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationEvent> events;
};

}  // namespace tw::platform

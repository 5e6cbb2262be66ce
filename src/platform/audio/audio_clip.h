#pragma once

#include <string>

namespace tw::platform {

// A sound as scene data describes it: a name and a length in seconds at pitch 1.
struct AudioClip {
  std::string name;
  float length = 0.0f;
};

}  // namespace tw::platform

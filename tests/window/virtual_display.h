#pragma once

#include <sys/types.h>

#include <string>

namespace tw::window::testing {

bool OnPath(const std::string& program);

// A virtual X server of the test's own: it picks a free display itself and says which once it is
// ready (-displayfd), so parallel test runs never collide. Stopped when this goes.
class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay();

  bool Start(std::string& error);
  const std::string& Name() const { return display_; }  // ":N"

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace tw::window::testing

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace tw::test {

// Captures the debug log for the life of the object.
class LogCapture {
 public:
  LogCapture() {
    previous_ = platform::SetLogSink([this](std::string_view l) { lines.emplace_back(l); });
  }
  ~LogCapture() { platform::SetLogSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;

 private:
  platform::LogSink previous_;
};

}  // namespace tw::test

/*
 * Collects hook calls from many components into one ordered list of strings, so a test can check
 * how often a hook ran and in what order across objects. Recorder turns each hook into a line led
 * by its object's name and appends it to the Log it was given.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tw::test {

// A shared log that components write their hook calls into, as "name.Hook".
struct Log {
  std::vector<std::string> lines;
  void Add(const std::string& who, const std::string& what) { lines.push_back(who + "." + what); }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  int IndexOf(const std::string& line) const {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == line) return static_cast<int>(i);
    }
    // Since -1 sorts before every real index, an order check should first make sure that both
    // lines exist.
    return -1;
  }
  void Clear() { lines.clear(); }
};

// Logs every lifecycle and step hook under the object's name.
class Recorder : public platform::Component {
 public:
  explicit Recorder(Log& log) : log_(log) {}
  void Awake() override { Add("Awake"); }
  // The enabled flag is read inside the hook, so a call that comes before the flag is set leaves a
  // different line.
  void OnEnable() override { Add(IsEnabled() ? "OnEnable" : "OnEnable(flag unset)"); }
  void OnDisable() override { Add("OnDisable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void AfterAnimation() override { Add("AfterAnimation"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* what) { log_.Add(gameObject.name, what); }
  // Held by reference: the log has to outlive the recorder, including its OnDestroy call.
  Log& log_;
};

}  // namespace tw::test

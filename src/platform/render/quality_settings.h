#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw::platform {

// The project's named quality levels and the one in use. Indexes from game code are clamped to
// the levels; with no levels defined a change does nothing.
class QualitySettings {
 public:
  QualitySettings();
  explicit QualitySettings(std::vector<std::string> names);

  int Count() const { return static_cast<int>(names_.size()); }
  const std::vector<std::string>& Names() const { return names_; }
  int Level() const { return level_; }  // -1 when there are no levels
  const std::string& LevelName() const;
  void SetLevel(int index, bool applyExpensiveChanges = true);
  bool SetLevel(std::string_view name);  // false when no level has that name
  bool LastChangeWasExpensive() const { return expensive_; }
  void SetNames(std::vector<std::string> names);  // keeps the level within the new range

 private:
  std::vector<std::string> names_;
  int level_ = -1;
  bool expensive_ = false;
};

}  // namespace tw::platform

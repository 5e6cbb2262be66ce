/*
 * Keeps a list of level names and a current index, which is -1 exactly when the list is empty.
 */
#include "platform/render/quality_settings.h"

#include <algorithm>

namespace tw::platform {

QualitySettings::QualitySettings()
    : QualitySettings({"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}) {}

QualitySettings::QualitySettings(std::vector<std::string> names) : names_(std::move(names)) {
  // Starts in the middle: six names give index 3, "High" in the default set.
  level_ = names_.empty() ? -1 : Count() / 2;
}

const std::string& QualitySettings::LevelName() const {
  static const std::string none;
  return level_ < 0 ? none : names_[static_cast<size_t>(level_)];
}

void QualitySettings::SetLevel(int index, bool applyExpensiveChanges) {
  if (names_.empty()) return;
  level_ = std::clamp(index, 0, Count() - 1);
  expensive_ = applyExpensiveChanges;
}

// The first match wins among duplicates, and an unknown name changes nothing.
bool QualitySettings::SetLevel(std::string_view name) {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it == names_.end()) return false;
  SetLevel(static_cast<int>(it - names_.begin()));
  return true;
}

void QualitySettings::SetNames(std::vector<std::string> names) {
  names_ = std::move(names);
  if (names_.empty()) {
    level_ = -1;
  } else {
    // The index is kept, not the name: level 5 with three new names becomes 2.
    level_ = std::clamp(level_ < 0 ? Count() / 2 : level_, 0, Count() - 1);
  }
}

}  // namespace tw::platform

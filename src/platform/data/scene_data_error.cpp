#include "platform/data/scene_data_error.h"

#include <algorithm>

namespace tw::platform {
namespace {

std::string Join(const std::vector<DataError>& errors) {
  std::string out;
  for (const DataError& e : errors) {
    if (!out.empty()) out += '\n';
    out += e.Text();
  }
  return out;
}

}  // namespace

std::string DataError::Text() const {
  return file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message;
}

namespace {

// The same fault found twice (an object and the template check both reaching one template) is
// told once.
std::vector<DataError> Distinct(std::vector<DataError> errors) {
  std::vector<DataError> out;
  for (DataError& e : errors) {
    const bool seen = std::any_of(out.begin(), out.end(), [&](const DataError& o) {
      return o.file == e.file && o.pointer == e.pointer && o.message == e.message;
    });
    if (!seen) out.push_back(std::move(e));
  }
  return out;
}

}  // namespace

SceneDataError::SceneDataError(std::vector<DataError> errors)
    : SceneDataError(Distinct(std::move(errors)), 0) {}

SceneDataError::SceneDataError(std::vector<DataError> distinct, int)
    : std::runtime_error(Join(distinct)), errors_(std::move(distinct)) {}

}  // namespace tw::platform

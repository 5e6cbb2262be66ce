/*
 * Formats scene data faults as text and joins them into the message of one exception.
 */
#include "platform/data/scene_data_error.h"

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

// The base class is initialised first, so Join reads errors before they are moved into errors_.
SceneDataError::SceneDataError(std::vector<DataError> errors)
    : std::runtime_error(Join(errors)), errors_(std::move(errors)) {}

}  // namespace tw::platform

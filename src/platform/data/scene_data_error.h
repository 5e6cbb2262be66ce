#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace tw::platform {

// One fault in scene data: where it is (file and JSON pointer of the offending value) and what
// is wrong with it.
struct DataError {
  std::string file;
  std::string pointer;  // "" is the whole document
  std::string message;

  // "file: /json/pointer: what is wrong"
  std::string Text() const;
};

// Thrown when scene data is refused; what() lists every fault found, one per line.
class SceneDataError : public std::runtime_error {
 public:
  explicit SceneDataError(std::vector<DataError> errors);

  const std::vector<DataError>& Errors() const { return errors_; }

 private:
  SceneDataError(std::vector<DataError> distinct, int);

  std::vector<DataError> errors_;
};

}  // namespace tw::platform

/*
 * Maps each value type to its stored name; a value outside the enum yields "int".
 */
#include "platform/prefs/preferences.h"

namespace tw::platform {

std::string_view PrefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
  }
  return "int";
}

}  // namespace tw::platform

/*
 * Turns JSON values into typed fields. Each Read checks the JSON type first and the range after
 * it, reports faults to the FieldReader instead of throwing, and writes the field last, so a
 * rejected value leaves the old one in place. A list of layer names is the exception: its bad
 * entries are dropped and the rest is stored. Vectors, rotations and colour arrays share
 * ReadNumbers, which applies CheckLimits to each element as the scalar codecs do to their one
 * value.
 */
#include "platform/data/field_codec.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/math.h"

namespace tw::platform {
namespace {

// Text of a limit or value for error messages. Whole numbers skip %g, which would print 1234567 as
// 1.23457e+06; the 1e15 bound keeps the cast inside long long and sends infinities to %g.
std::string Number(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Reads n numbers of an array into out; false (with the fault reported) otherwise.
bool ReadNumbers(const nlohmann::json& j, size_t n, float* out, FieldReader& r, const FieldLimits& l) {
  if (!j.is_array() || j.size() != n) {
    r.Error("expected an array of " + std::to_string(n) + " numbers, got " + FieldReader::Describe(j));
    return false;
  }
  // Goes on after a bad element so that one pass reports them all. out may then be partly written,
  // which is why callers pass a local array and use it only on true.
  bool ok = true;
  for (size_t i = 0; i < n; ++i) {
    FieldReader::Scope scope(r, i);
    if (!j[i].is_number()) {
      r.Error("expected a number, got " + FieldReader::Describe(j[i]));
      ok = false;
      continue;
    }
    double v = j[i].get<double>();
    if (!CheckLimits(v, r, l)) ok = false;
    out[i] = static_cast<float>(v);
  }
  return ok;
}

// Value of one hex digit in either case, or -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Both bounds are inclusive and a missing one is not checked.
bool CheckLimits(double value, FieldReader& reader, const FieldLimits& limits) {
  if (limits.min && value < *limits.min) {
    reader.Error("must be at least " + Number(*limits.min) + ", got " + Number(value));
    return false;
  }
  if (limits.max && value > *limits.max) {
    reader.Error("must be at most " + Number(*limits.max) + ", got " + Number(value));
    return false;
  }
  return true;
}

void FieldCodec<bool>::Read(const nlohmann::json& j, bool& out, FieldReader& r, const FieldLimits&) {
  if (!j.is_boolean()) {
    r.Error("expected true or false, got " + FieldReader::Describe(j));
    return;
  }
  out = j.get<bool>();
}

void FieldCodec<int>::Read(const nlohmann::json& j, int& out, FieldReader& r, const FieldLimits& l) {
  // Layers 0 and 3 give 1 | 8 = 9; an empty list gives 0.
  if (l.layerMask && j.is_array()) {
    int mask = 0;
    for (size_t i = 0; i < j.size(); ++i) {
      FieldReader::Scope scope(r, i);
      // An entry that is not a string, or a reader with no layerLookup, counts as an unknown
      // layer.
      int layer = j[i].is_string() && r.layerLookup ? r.layerLookup(j[i].get<std::string>()) : -1;
      if (layer < 0) {
        r.Error("expected the name of a layer, got " + FieldReader::Describe(j[i]));
        continue;
      }
      // The unsigned 1 lets layer 31 reach the top bit without a signed shift.
      mask |= static_cast<int>(1u << layer);
    }
    out = mask;
    return;
  }
  // The JSON library stores 3.0 as a float, so it is refused here even though it is whole.
  if (!j.is_number_integer()) {
    r.Error(
        std::string(l.layerMask ? "expected a list of layer names or an integer" : "expected an integer") +
        ", got " + FieldReader::Describe(j));
    return;
  }
  // Through int64 so huge values are reported instead of wrapping.
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
    r.Error("integer out of range, got " + j.dump());
    return;
  }
  // Large unsigned values are gone by now, so this cannot wrap; the check below still catches ones
  // such as -3000000000.
  int64_t v = j.get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    r.Error("integer out of range, got " + j.dump());
    return;
  }
  if (!CheckLimits(static_cast<double>(v), r, l)) return;
  out = static_cast<int>(v);
}

void FieldCodec<float>::Read(const nlohmann::json& j, float& out, FieldReader& r, const FieldLimits& l) {
  if (!j.is_number()) {
    r.Error("expected a number, got " + FieldReader::Describe(j));
    return;
  }
  double v = j.get<double>();
  // Tested after narrowing: 1e39 is finite as a double but not as a float.
  if (!std::isfinite(static_cast<float>(v))) {
    r.Error("number out of range, got " + j.dump());
    return;
  }
  if (!CheckLimits(v, r, l)) return;
  out = static_cast<float>(v);
}

void FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, FieldReader& r,
                                   const FieldLimits&) {
  if (!j.is_string()) {
    r.Error("expected a string, got " + FieldReader::Describe(j));
    return;
  }
  out = j.get<std::string>();
}

void FieldCodec<glm::vec2>::Read(const nlohmann::json& j, glm::vec2& out, FieldReader& r,
                                 const FieldLimits& l) {
  float v[2];
  if (ReadNumbers(j, 2, v, r, l)) out = glm::vec2(v[0], v[1]);
}

void FieldCodec<glm::vec3>::Read(const nlohmann::json& j, glm::vec3& out, FieldReader& r,
                                 const FieldLimits& l) {
  float v[3];
  if (ReadNumbers(j, 3, v, r, l)) out = glm::vec3(v[0], v[1], v[2]);
}

void FieldCodec<glm::quat>::Read(const nlohmann::json& j, glm::quat& out, FieldReader& r,
                                 const FieldLimits&) {
  float v[3];
  // The three numbers are Euler angles in degrees. Empty limits are passed, so the field's own
  // limits do not apply to them.
  if (ReadNumbers(j, 3, v, r, FieldLimits{})) out = math::Euler(glm::vec3(v[0], v[1], v[2]));
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, FieldReader& r, const FieldLimits&) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // Either length leaves an even number of digits after the #, so s[i + 1] below stays inside
    // the string.
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1; ok && i < s.size(); i += 2) {
      int hi = HexDigit(s[i]);
      int lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) ok = false;
      // i runs 1, 3, 5, 7 for channels 0 to 3. "80" gives 8 * 16 + 0 = 128, about 0.502.
      channels[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok) {
      r.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + FieldReader::Describe(j));
      return;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
    r.Error("expected a colour [r, g, b, a] or \"#rrggbb\", got " + FieldReader::Describe(j));
    return;
  }
  // Alpha stays 1 when the array has only three numbers.
  float v[4] = {0, 0, 0, 1};
  FieldLimits channel;
  channel.min = 0.0;  // above 1 is kept: HDR colours are allowed
  if (ReadNumbers(j, j.size(), v, r, channel)) out = Color(v[0], v[1], v[2], v[3]);
}

}  // namespace tw::platform

/*
 * Turns a colour into preference text and back in such a way that reading always yields a colour:
 * an absent key, undecodable text, a wrong type byte or too few floats all end in white. Both read
 * paths meet in one decoder, which takes a null pointer to mean an absent key.
 */
#include "core/stored_color.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/base64.h"
#include "platform/core/log.h"
#include "platform/prefs/preferences.h"

namespace tw::core {
namespace {

constexpr uint8_t kFloatArrayType = 0;

void PutFloat(std::vector<uint8_t>& out, float f) {
  // Shifting the value instead of copying memory puts the low byte first on any host: 1.0f, bits
  // 0x3F800000, goes out as 00 00 80 3F.
  const uint32_t bits = std::bit_cast<uint32_t>(f);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

float GetFloat(const std::vector<uint8_t>& in, size_t at) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
  return std::bit_cast<float>(bits);
}

}  // namespace

std::string EncodeStoredColor(const platform::Color& color) {
  std::vector<uint8_t> bytes;
  bytes.reserve(17);
  bytes.push_back(kFloatArrayType);
  PutFloat(bytes, color.r);
  PutFloat(bytes, color.g);
  PutFloat(bytes, color.b);
  PutFloat(bytes, color.a);
  return platform::Base64Encode(bytes);
}

platform::Color DecodeStoredColor(std::string_view key, const std::string* stored) {
  const platform::Color white = platform::Color::White();
  if (!stored) return white;
  auto bytes = platform::Base64Decode(*stored);
  // Whole floats must follow the type byte: 17 bytes pass because 16 % 4 is 0, 16 bytes fail. The
  // empty test keeps size() - 1 from wrapping.
  if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
    platform::LogDebug("Corrupt preference file for " + std::string(key));
    return white;
  }
  if ((*bytes)[0] != kFloatArrayType) {
    platform::LogDebug(std::string(key) + " is not a float array");
    return white;
  }
  const size_t count = (bytes->size() - 1) / 4;
  // Too few floats give white without a log line; floats past the fourth are ignored.
  if (count < 4) return white;
  return {GetFloat(*bytes, 1), GetFloat(*bytes, 5), GetFloat(*bytes, 9), GetFloat(*bytes, 13)};
}

platform::Color ReadStoredColor(const platform::Preferences& prefs, std::string_view key) {
  if (!prefs.HasKey(key)) return DecodeStoredColor(key, nullptr);
  const std::string value = prefs.GetString(key);
  return DecodeStoredColor(key, &value);
}

void WriteStoredColor(platform::Preferences& prefs, std::string_view key, const platform::Color& color) {
  prefs.SetString(key, EncodeStoredColor(color));
}

}  // namespace tw::core

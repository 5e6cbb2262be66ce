#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::platform {

// Standard Base64 (RFC 4648 alphabet, "=" padding).
std::string Base64Encode(const std::vector<uint8_t>& bytes);
// Empty when the text is not canonical Base64 (wrong alphabet, length or padding).
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace tw::platform

// The stored colour decoder on any text a save store might hold.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/stored_color.h"
#include "platform/core/color.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string stored(reinterpret_cast<const char*>(data), size);
  static const bool quiet = (tw::platform::SetLogSink([](std::string_view) {}), true);
  (void)quiet;
  const tw::platform::Color c = tw::core::DecodeStoredColor("0Color", &stored);
  // What decodes must encode back to the same colour, bit for bit.
  const std::string again = tw::core::EncodeStoredColor(c);
  const tw::platform::Color d = tw::core::DecodeStoredColor("0Color", &again);
  if (std::memcmp(&c, &d, sizeof c) != 0) __builtin_trap();
  return 0;
}

/*
 * Pins the stored text form of a colour: a type byte and four floats in Base64. HandMade builds
 * that text without the encoder, which gives the layout a second source and lets the tests make
 * damaged values. The damaged and absent values used here decode to white, and the captured log
 * tells the cases apart. The last test holds the Base64 decoder to its canonical form.
 */
#include "core/stored_color.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/base64.h"
#include "support/log_capture.h"

namespace tw::core {
namespace {

using platform::Color;

using test::LogCapture;

// The 17-byte form built by hand: type byte, then little-endian floats.
std::string HandMade(uint8_t type, std::vector<float> values) {
  std::vector<uint8_t> bytes{type};
  for (float v : values) {
    // Shifting the integer fixes the byte order whatever the host's own order is; copying the
    // float's memory would not.
    uint32_t b = std::bit_cast<uint32_t>(v);
    bytes.insert(bytes.end(), {static_cast<uint8_t>(b), static_cast<uint8_t>(b >> 8),
                               static_cast<uint8_t>(b >> 16), static_cast<uint8_t>(b >> 24)});
  }
  return platform::Base64Encode(bytes);
}

TEST(StoredColor, RoundTripsAndMatchesTheByteLayout) {
  const Color c{0.25f, 0.5f, 0.75f, 1.0f};
  const std::string stored = EncodeStoredColor(c);
  EXPECT_EQ(stored, HandMade(0, {0.25f, 0.5f, 0.75f, 1.0f}));
  // 17 bytes fill six groups of three, the last one short by a byte: 6 × 4 = 24 characters.
  EXPECT_EQ(stored.size(), 24u);  // 17 bytes in Base64, padded
  EXPECT_EQ(DecodeStoredColor("k", &stored), c);
  // Red 1.0 is 00 00 80 3F little-endian: the text starts with the type byte then those.
  EXPECT_EQ(EncodeStoredColor(Color::White()), "AAAAgD8AAIA/AACAPwAAgD8=");
}

TEST(StoredColor, DamagedValuesReadWhiteWithTheirMessage) {
  struct Case {
    const char* what;
    std::string stored;
    std::string message;  // empty: nothing is logged
  };
  const Case cases[] = {
      {"wrong length", platform::Base64Encode({0, 1, 2, 3, 4, 5}), "Corrupt preference file for 000WolfTint"},
      {"wrong type byte", HandMade(1, {0.1f, 0.2f, 0.3f, 0.4f}), "000WolfTint is not a float array"},
      {"too few numbers", HandMade(0, {0.1f, 0.2f, 0.3f}), ""},
      {"not Base64", "not base64 at all!", "Corrupt preference file for 000WolfTint"},
      {"empty text", "", "Corrupt preference file for 000WolfTint"},
  };
  for (const Case& c : cases) {
    // A new capture for each row, so a message from one row cannot satisfy the next.
    LogCapture log;
    EXPECT_EQ(DecodeStoredColor("000WolfTint", &c.stored), Color::White()) << c.what;
    // Three floats make 13 bytes, whole floats after the type byte, so that row is silent. The
    // 6-byte row leaves 5 bytes, which is not a whole number of floats.
    if (c.message.empty()) {
      EXPECT_TRUE(log.lines.empty()) << c.what;
    } else {
      EXPECT_EQ(log.lines, std::vector<std::string>{c.message}) << c.what;
    }
  }
  LogCapture log;
  // A null pointer means no stored value and is silent, unlike stored empty text, which is
  // reported as corrupt.
  EXPECT_EQ(DecodeStoredColor("absent", nullptr), Color::White());
  EXPECT_TRUE(log.lines.empty());
  // More than four numbers: the first four are the colour.
  std::string five = HandMade(0, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
  EXPECT_EQ(DecodeStoredColor("k", &five), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(Base64, DecodesOnlyCanonicalText) {
  EXPECT_EQ(platform::Base64Decode("TWFu"), (std::vector<uint8_t>{'M', 'a', 'n'}));
  EXPECT_EQ(platform::Base64Decode("TWE="), (std::vector<uint8_t>{'M', 'a'}));
  EXPECT_EQ(platform::Base64Decode("TQ=="), (std::vector<uint8_t>{'M'}));
  // Refused in turn: a length that is not a multiple of four, padding before the end, and a
  // character from the URL-safe alphabet.
  EXPECT_FALSE(platform::Base64Decode("TQ="));
  EXPECT_FALSE(platform::Base64Decode("T=Q="));
  EXPECT_FALSE(platform::Base64Decode("TW-u"));
  EXPECT_EQ(platform::Base64Encode({'M', 'a', 'n', 'M'}), "TWFuTQ==");
}

}  // namespace
}  // namespace tw::core

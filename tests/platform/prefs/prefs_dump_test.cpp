/*
 * Fixes the exact text that WritePrefsDump produces from a MemoryPreferences, including its
 * escapes and the empty case.
 */
#include "platform/prefs/prefs_dump.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "platform/prefs/memory_preferences.h"

namespace tw::platform {
namespace {

// 0.1f must print as 0.1, not as the longer digits of its value widened to double. An empty string
// leaves nothing after the second tab.
TEST(PrefsDump, OneLinePerEntrySortedWithTypeAndExactValue) {
  MemoryPreferences p;
  p.SetInt("b", 5);
  p.SetFloat("a", 0.1f);
  p.SetString("Name", "Blue Fin");
  p.SetFloat("huge", -std::numeric_limits<float>::infinity());
  p.SetInt("neg", -12);
  p.SetString("empty", "");
  std::ostringstream out;
  WritePrefsDump(p, out);
  EXPECT_EQ(out.str(),
            "Name\tstring\tBlue Fin\n"
            "a\tfloat\t0.1\n"
            "b\tint\t5\n"
            "empty\tstring\t\n"
            "huge\tfloat\t-inf\n"
            "neg\tint\t-12\n");
}

// A raw tab or newline in the data would read as a separator. The backslash is doubled too, so an
// escaped newline differs from a backslash followed by n.
TEST(PrefsDump, SeparatorsInsideKeysAndStringsAreEscaped) {
  MemoryPreferences p;
  p.SetString("a\tb", "line1\nline2\r\\end");
  std::ostringstream out;
  WritePrefsDump(p, out);
  EXPECT_EQ(out.str(), "a\\tb\tstring\tline1\\nline2\\r\\\\end\n");
}

TEST(PrefsDump, EmptyStoreWritesNothing) {
  MemoryPreferences p;
  std::ostringstream out;
  WritePrefsDump(p, out);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace tw::platform

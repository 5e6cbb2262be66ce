/*
 * Fills an in-memory store, dumps it and compares the whole text, which pins the order, the tabs
 * between key, type and value, and the newline that ends each entry. Escaping keeps a tab or
 * newline inside the data from passing for a separator.
 */
#include "platform/prefs/prefs_dump.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "platform/prefs/memory_preferences.h"

namespace tw::platform {
namespace {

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
  // Keys sort by byte value, so the capital N of Name (0x4E) comes before a (0x61).
  EXPECT_EQ(out.str(),
            "Name\tstring\tBlue Fin\n"
            "a\tfloat\t0.1\n"
            "b\tint\t5\n"
            "empty\tstring\t\n"
            "huge\tfloat\t-inf\n"
            "neg\tint\t-12\n");
}

TEST(PrefsDump, SeparatorsInsideKeysAndStringsAreEscaped) {
  MemoryPreferences p;
  p.SetString("a\tb", "line1\nline2\r\\end");
  std::ostringstream out;
  WritePrefsDump(p, out);
  EXPECT_EQ(out.str(), "a\\tb\tstring\tline1\\nline2\\r\\\\end\n");
}

TEST(PrefsDump, ControlBytesArePrintedEscapedNotRaw) {
  MemoryPreferences p;
  // The key has a NUL as its sixth byte; without the length of 7 it would end at 0Name.
  p.SetString(std::string("0Name\0x", 7), "\x1b[2J\x1b]0;owned\x07 ok\x7f");
  std::ostringstream out;
  WritePrefsDump(p, out);
  EXPECT_EQ(out.str(), "0Name\\x00x\tstring\t\\x1b[2J\\x1b]0;owned\\x07 ok\\x7f\n");
  EXPECT_EQ(EscapeControlBytes("h\xC3\xA4i\x01"), "h\xC3\xA4i\\x01");  // UTF-8 stays as it is
}

TEST(PrefsDump, EmptyStoreWritesNothing) {
  MemoryPreferences p;
  std::ostringstream out;
  WritePrefsDump(p, out);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace tw::platform

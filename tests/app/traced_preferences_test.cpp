/*
 * Checks the trace that TracedPreferences writes around a SQLite store. A change is announced
 * first and reported once it is kept; a write that has to wait is marked as queued and reported
 * later, and a store that lives in memory leaves no trace. The tests compare the whole output, so
 * the order of the lines matters as much as their text.
 */
#include "app/traced_preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <limits>
#include <string>

#include "platform/prefs/temp_dir.h"

namespace tw::app {
namespace {

using platform::PrefValue;

// Everything written to a temporary FILE*.
std::string Contents(std::FILE* f) {
  // The stream goes from writing to reading here, which C allows only after a flush or a
  // reposition.
  std::fflush(f);
  std::rewind(f);
  std::string out;
  char buf[4096];
  // Appending by count keeps zero bytes, which a C string would cut off.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
  return out;
}

struct FormatCase {
  PrefValue value;
  const char* line;
};

TEST(TracedPreferences, ValuesPrintExactlyAndStringsEscaped) {
  // The smallest int is spelled as a subtraction because 2147483648 does not fit an int. Floats
  // are expected in short form, 0.1 and not 0.100000001. Tabs and newlines in strings are escaped
  // because they separate the fields and lines of the trace, while the UTF-8 bytes c3 a9 stay as
  // they are.
  const FormatCase cases[] = {
      {PrefValue(-2147483647 - 1), "int\t-2147483648"},
      {PrefValue(0.1f), "float\t0.1"},
      {PrefValue(-0.0f), "float\t-0"},
      {PrefValue(1e-45f), "float\t1e-45"},
      {PrefValue(std::numeric_limits<float>::infinity()), "float\tinf"},
      {PrefValue(std::numeric_limits<float>::quiet_NaN()), "float\tnan"},
      {PrefValue(std::string("a\tb\nc\\d\x01\x7f\xc3\xa9")), "string\ta\\tb\\nc\\\\d\\x01\\x7f\xc3\xa9"},
      {PrefValue(std::string()), "string\t"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(TracedPreferences::FormatValue(c.value), c.line);
}

TEST(TracedPreferences, EachChangeIsAnnouncedThenReportedKept) {
  platform::testing::TempDir dir;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    // The wrapper owns the store but not the stream, which the test reads and closes after the
    // wrapper is gone.
    TracedPreferences prefs(std::make_unique<platform::SqlitePreferences>(dir.File("saves.db")), out);
    prefs.SetInt("0Level", 3);
    prefs.SetString("key\twith tab", "x");
    prefs.DeleteKey("0Level");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("key\twith tab"));
  }
  EXPECT_EQ(Contents(out),
            "writing\t0Level\tint\t3\nwritten\t0Level\tint\t3\n"
            "writing\tkey\\twith tab\tstring\tx\nwritten\tkey\\twith tab\tstring\tx\n"
            "deleting\t0Level\ndeleted\t0Level\n"
            "deleting-all\ndeleted-all\n");
  std::fclose(out);
}

TEST(TracedPreferences, AWriteThatWaitsIsReportedWhenItIsKept) {
  platform::testing::TempDir dir;
  const std::string path = dir.File("saves.db");
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  ::testing::internal::CaptureStderr();
  {
    TracedPreferences prefs(std::make_unique<platform::SqlitePreferences>(path), out);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, so writes through the other connection have to wait until the
    // COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetInt("a", 3);  // replaces the waiting 1
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the lock gone, this write brings the waiting ones out ahead of it. The second value for
    // "a" took its place behind "b", so the order is b, a, c, and the replaced 1 is never reported
    // as written.
    prefs.SetInt("c", 4);
    prefs.DeleteKey("c");
  }
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Contents(out),
            "writing\ta\tint\t1\nqueued\n"
            "writing\tb\tint\t2\nqueued\n"
            "writing\ta\tint\t3\nqueued\n"
            "writing\tc\tint\t4\nwritten\tb\tint\t2\nwritten\ta\tint\t3\nwritten\tc\tint\t4\n"
            "deleting\tc\ndeleted\tc\n");
  std::fclose(out);
  // A new connection shows what reached the file itself, not what the first one held in memory.
  platform::SqlitePreferences reopened(path);
  EXPECT_EQ(reopened.GetInt("a"), 3);
  EXPECT_EQ(reopened.GetInt("b"), 2);
}

TEST(TracedPreferences, AStoreThatKeepsNothingReportsNothing) {
  platform::testing::TempDir dir;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  // A directory where the file should be: the store lives in memory.
  TracedPreferences prefs(std::make_unique<platform::SqlitePreferences>(dir.Path()), out);
  ASSERT_TRUE(prefs.Store().InMemoryFallback());
  prefs.SetInt("a", 1);
  prefs.DeleteAll();
  EXPECT_EQ(prefs.GetInt("a"), 0);
  // Not even the announcements appear, since nothing here could be kept.
  EXPECT_EQ(Contents(out), "");
  std::fclose(out);
}

}  // namespace
}  // namespace tw::app

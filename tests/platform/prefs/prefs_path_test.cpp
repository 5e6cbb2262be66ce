/*
 * Checks that DefaultPrefsPath uses an absolute data directory when given one and otherwise falls
 * back to .local/share under home.
 */
#include "platform/prefs/prefs_path.h"

#include <gtest/gtest.h>

namespace tw::platform {
namespace {

// A null pointer stands for an unset variable, which is tested apart from an empty one.
struct PathCase {
  const char* xdgDataHome;
  const char* home;
  const char* expected;
};

TEST(PrefsPath, XdgDataHomeFirstThenHome) {
  const PathCase cases[] = {
      {"/data", "/home/u", "/data/tidewild/saves.db"},
      {nullptr, "/home/u", "/home/u/.local/share/tidewild/saves.db"},
      {"", "/home/u", "/home/u/.local/share/tidewild/saves.db"},
      {"relative/dir", "/home/u", "/home/u/.local/share/tidewild/saves.db"},
      {"/data", nullptr, "/data/tidewild/saves.db"},
      {nullptr, "", ".local/share/tidewild/saves.db"},
  };
  for (const PathCase& c : cases) {
    // The conditionals are needed because building a std::string from a null pointer is undefined.
    SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " / " +
                 (c.home ? c.home : "(unset)"));
    EXPECT_EQ(DefaultPrefsPath(c.xdgDataHome, c.home), c.expected);
  }
}

}  // namespace
}  // namespace tw::platform

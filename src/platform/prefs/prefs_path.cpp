/*
 * Works out the path of the save file from the environment, with the password database as a
 * fallback for the home directory. It builds a string only and creates nothing.
 */
#include "platform/prefs/prefs_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tw::platform {
namespace {

constexpr const char* kRelative = "tidewild/saves.db";

// HOME may be unset (a service, a bare container); the password database still knows it.
std::string HomeFromPasswd() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit, hence the fixed size.
  std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd pw{};
  passwd* result = nullptr;
  // A user without an entry is no error: the call returns 0 and leaves result null.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir)
    return result->pw_dir;
  return {};
}

}  // namespace

std::string DefaultPrefsPath(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + kRelative;
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/" + kRelative;
  return std::string(".local/share/") + kRelative;
}

std::string DefaultPrefsPath() {
  const char* home = std::getenv("HOME");
  std::string fallback;
  if (!home || home[0] == '\0') {
    fallback = HomeFromPasswd();
    // home now points into fallback, which must therefore outlive the call below.
    home = fallback.c_str();
  }
  return DefaultPrefsPath(std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace tw::platform

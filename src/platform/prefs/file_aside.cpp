/*
 * Sets a file aside under a fresh time-stamped name together with its SQLite companions. A name is
 * taken only if it and its companion names are all free, and the move itself checks the main name
 * again.
 */
#include "platform/prefs/file_aside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace tw::platform {
namespace {

// SQLite finds these by the database's name plus the suffix, so they must be renamed to match.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& path) {
  struct stat st;
  // lstat makes a dangling link count as existing, and an error other than ENOENT counts as taken,
  // so doubt never frees a name.
  return lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// rename() would silently replace a file that appeared since we looked; RENAME_NOREPLACE
// refuses instead. Filesystems without it fall back to look-then-rename.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (Exists(to)) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool NameIsFree(const std::string& base) {
  if (Exists(base)) return false;
  for (const char* c : kCompanions) {
    if (Exists(base + c)) return false;
  }
  return true;
}

}  // namespace

std::string MoveFileAside(const std::string& path, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string stem = path + ".corrupt-" + stamp;

  for (int counter = 0; counter < 10000; ++counter) {
    std::string target = counter == 0 ? stem : stem + "-" + std::to_string(counter);
    if (!NameIsFree(target)) continue;
    if (!RenameNoReplace(path, target)) {
      if (errno == EEXIST) continue;  // taken between the look and the move
      return {};
    }
    // The main file has moved by now; had that failed, the companions would still lie beside it.
    for (const char* c : kCompanions) {
      std::string from = path + c;
      if (Exists(from)) RenameNoReplace(from, target + c);
    }
    return target;
  }
  return {};
}

}  // namespace tw::platform

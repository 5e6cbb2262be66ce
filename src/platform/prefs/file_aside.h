#pragma once

#include <ctime>
#include <string>

namespace tw::platform {

// Renames the file at path to "<path>.corrupt-YYYYMMDD-HHMMSS" (local time of when), adding
// "-1", "-2", ... when that name is taken, and moves its SQLite companions (-wal, -shm,
// -journal) along under the same new name. Never replaces an existing file. Returns the new
// path, or an empty string when the file could not be moved.
std::string MoveFileAside(const std::string& path, std::time_t when);

}  // namespace tw::platform

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tw::platform {

// Preferences in a SQLite file (WAL journal, one autocommit transaction per write, so a write
// that has returned survives a killed process). Reads come from an in-memory mirror of the table.
//
// Opening never fails: a file that is not a preferences store (not a database, another schema,
// a failed integrity check) is moved aside under a timestamped name with a message on stderr and
// a fresh store starts in its place; a file that cannot be opened at all is left alone and the
// store lives in memory. A failed write is reported once on stderr and the value stays readable.
// The path ":memory:" gives a SQLite store in memory.
class SqlitePreferences : public Preferences {
 public:
  explicit SqlitePreferences(std::string path);
  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;

  void SetInt(std::string_view key, int value) override { Write(key, value); }
  void SetFloat(std::string_view key, float value) override { Write(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Write(key, std::string(value)); }

  bool HasKey(std::string_view key) const override { return mirror_.HasKey(key); }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  std::vector<PrefEntry> Entries() const override { return mirror_.Entries(); }

  const std::string& Path() const { return path_; }
  // Where a corrupt file was moved at open, or empty.
  const std::string& MovedAsidePath() const { return movedAside_; }
  // True when the file could not be used and the values live in memory only.
  bool InMemoryFallback() const { return inMemoryFallback_; }
  // True once a write has failed (it was reported on stderr).
  bool WriteFailed() const { return writeFailed_; }

 private:
  enum class OpenResult { Ok, Corrupt, Failed };

  OpenResult TryOpen(const std::string& file, std::string& reason);
  void OpenInMemory();
  void Close();
  void Write(std::string_view key, PrefValue value);
  void Step(sqlite3_stmt* stmt);
  void ReportWriteFailure(const char* what);

  std::string path_;
  std::string movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  MemoryPreferences mirror_;
  bool inMemoryFallback_ = false;
  bool writeFailed_ = false;
};

}  // namespace tw::platform

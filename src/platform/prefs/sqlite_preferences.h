#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tw::platform {

// A change of the store: a write, a delete or a delete of everything.
struct PrefChange {
  enum class Kind { Set, Delete, DeleteAll };
  Kind kind = Kind::Set;
  std::string key;
  PrefValue value;
};

// Preferences in a SQLite file (WAL journal, one autocommit transaction per write, so a write
// that has returned survives a killed process). Reads come from an in-memory mirror of the table.
//
// Opening never fails and never replaces a store:
// - a file that is not a preferences store (not a database, anything but our one table, a failed
//   integrity check) is moved aside under a timestamped name with a message on stderr, and a
//   fresh store starts in its place;
// - a store that can be read but not written (a read-only folder, a full disk, a lock held by
//   another program) is played read-only: its values are read, changes stay in memory, and one
//   message says so;
// - a path that cannot be read at all (a folder, a missing folder that cannot be made) leaves the
//   store in memory.
// A write that finds the file locked, or fails, is not waited for: the value stays in memory and
// the write waits in a queue, retried with the next write, by RetryPendingWrites and at close.
// The path ":memory:" gives a SQLite store in memory.
class SqlitePreferences : public Preferences {
 public:
  // ReadOnly never creates, moves or changes a file and prints nothing; Readable and OpenError
  // tell what it found.
  enum class Access { ReadWrite, ReadOnly };
  // Where the last change went: into the file, into the queue, or nowhere (memory only).
  enum class WriteState { Kept, Queued, NotKept };

  explicit SqlitePreferences(std::string path, Access access = Access::ReadWrite);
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
  // True when nothing of the file could be read and the values live in memory only.
  bool InMemoryFallback() const { return inMemoryFallback_; }
  // True when the file's values were read but changes cannot be kept.
  bool ReadOnly() const { return readOnly_; }
  // True when the values came from the file (or ":memory:").
  bool Readable() const { return db_ != nullptr && !inMemoryFallback_; }
  // Why the file could not be opened as asked; empty when it was.
  const std::string& OpenError() const { return openError_; }
  bool KeepsWrites() const { return db_ != nullptr && !readOnly_ && !inMemoryFallback_; }
  WriteState LastWrite() const { return lastWrite_; }

  // Changes not yet in the file, waiting for a lock to be free or a failure to pass.
  size_t PendingWrites() const { return pending_.size(); }
  // Tries the waiting changes once, without waiting for a lock.
  void RetryPendingWrites();
  // Tries them once more, waiting a little for a lock; says on stderr what could not be saved.
  void FinishPendingWrites();
  // Told of each waiting change once it is in the file.
  void SetOnKept(std::function<void(const PrefChange&)> onKept) { onKept_ = std::move(onKept); }

 private:
  enum class OpenResult { Ok, Corrupt, Failed, Busy };

  void OpenForWriting();
  OpenResult OpenForWriting(std::string& reason);
  bool OpenForReading(bool waitForLocks);
  OpenResult TryOpen(const std::string& file, int flags, bool forWriting, std::string& reason);
  OpenResult CreateTable(std::string& reason);
  OpenResult LoadMirror(std::string& reason);
  void OpenInMemory();
  void Close();
  void Write(std::string_view key, PrefValue value);
  void Change(PrefChange change);
  int Apply(const PrefChange& change);
  bool Flush(bool lastIsCaller);
  void NoteTrouble(int rc);
  void NoteSaved();

  std::string path_;
  std::string movedAside_;
  std::string openError_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  MemoryPreferences mirror_;
  std::vector<PrefChange> pending_;
  std::function<void(const PrefChange&)> onKept_;
  bool inMemoryFallback_ = false;
  bool readOnly_ = false;
  bool troubled_ = false;     // saving is failing or waiting; said once on stderr
  bool quiet_ = false;        // read-only access prints nothing
  bool toldUnsaved_ = false;  // what could not be saved at close was said
  WriteState lastWrite_ = WriteState::Kept;
};

}  // namespace tw::platform

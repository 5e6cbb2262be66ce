#include "platform/prefs/sqlite_preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <thread>
#include <utility>

#include "platform/prefs/file_aside.h"

namespace tw::platform {
namespace {

constexpr const char* kMemoryPath = ":memory:";
// How long opening waits for another opener (a second copy creating the same store, a dump).
constexpr int kOpenWaitMs = 2000;

bool IsCorruption(int rc) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT. A lock or a full disk is not corruption, so it does not cost the
  // file its place.
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusy(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Bitwise for floats, so that writing -0.0 over 0.0 (or one NaN over another) is still a write.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  // The type is part of the value: int 1 and float 1.0 differ.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// Runs one statement to its end. rows receives the first column of each row, if asked.
int Run(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  // A failed prepare leaves stmt null, so there is nothing to finalize.
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (rows) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      rows->emplace_back(text ? text : "");
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Text as UTF-8 whatever the file's encoding; a blob as its bytes.
std::string ColumnString(sqlite3_stmt* stmt, int column) {
  if (sqlite3_column_type(stmt, column) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
  }
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// A file URI for the path, every byte that could be read as URI syntax escaped.
std::string FileUri(const std::string& path, const char* query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri + "?" + query;
}

// "missing" when nothing is there, "file" for a regular file (or a link to one), else "other".
std::string_view WhatIsAt(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return "missing";
  return S_ISREG(st.st_mode) ? "file" : "other";
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path, Access access) : path_(std::move(path)) {
  if (access == Access::ReadWrite) {
    OpenForWriting();
    return;
  }
  quiet_ = true;
  if (path_ == kMemoryPath) {
    std::string reason;
    if (TryOpen(kMemoryPath, SQLITE_OPEN_READWRITE, false, reason) != OpenResult::Ok) openError_ = reason;
  } else if (const std::string_view what = WhatIsAt(path_); what != "file") {
    openError_ = what == "missing" ? "there is no such file" : "it is not a regular file";
  } else if (OpenForReading(true)) {
    readOnly_ = true;
  }
  if (!openError_.empty()) {
    Close();
    mirror_.DeleteAll();
    inMemoryFallback_ = true;
  }
}

SqlitePreferences::~SqlitePreferences() {
  FinishPendingWrites();
  Close();
}

void SqlitePreferences::OpenForWriting() {
  std::string reason;
  if (path_ == kMemoryPath) {
    if (TryOpen(kMemoryPath, SQLITE_OPEN_READWRITE, true, reason) != OpenResult::Ok) OpenInMemory();
    return;
  }
  const std::string_view what = WhatIsAt(path_);
  if (what == "other") {
    std::fprintf(stderr, "preferences: cannot open %s (not a regular file); progress will not be saved\n",
                 path_.c_str());
    openError_ = "not a regular file";
    OpenInMemory();
    return;
  }
  const bool existed = what == "file";
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) {
    std::fprintf(stderr, "preferences: cannot create %s (%s); progress will not be saved\n", parent.c_str(),
                 ec.message().c_str());
    openError_ = ec.message();
    OpenInMemory();
    return;
  }

  OpenResult result = OpenForWriting(reason);
  if (result == OpenResult::Corrupt) {
    Close();
    movedAside_ = MoveFileAside(path_, std::time(nullptr));
    if (movedAside_.empty()) {
      std::fprintf(stderr,
                   "preferences: %s is not a usable preferences store (%s) and could not be moved aside; "
                   "left it untouched, progress will not be saved\n",
                   path_.c_str(), reason.c_str());
      openError_ = reason;
      OpenInMemory();
      return;
    }
    std::fprintf(
        stderr, "preferences: %s is not a usable preferences store (%s); moved it to %s and started afresh\n",
        path_.c_str(), reason.c_str(), movedAside_.c_str());
    result = OpenForWriting(reason);
  }
  if (result == OpenResult::Ok) {
    // A write never waits for another program's lock: it waits in the queue instead.
    sqlite3_busy_timeout(db_, 0);
    return;
  }
  Close();
  openError_ = reason;
  // A store we may read but not write is played with its values, and never replaced.
  if (existed && result != OpenResult::Corrupt && OpenForReading(result != OpenResult::Busy)) {
    readOnly_ = true;
    std::fprintf(stderr,
                 "preferences: cannot save to %s (%s); playing with its saved values, but changes "
                 "will not be kept\n",
                 path_.c_str(), openError_.c_str());
    return;
  }
  std::fprintf(stderr, "preferences: cannot open %s (%s); progress will not be saved\n", path_.c_str(),
               openError_.c_str());
  OpenInMemory();
}

SqlitePreferences::OpenResult SqlitePreferences::OpenForWriting(std::string& reason) {
  // Some lock steps answer "busy" at once rather than wait (two openers both turning a new file
  // to WAL, say): the open as a whole is tried again until the other opener is done.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenWaitMs);
  for (;;) {
    const OpenResult result = TryOpen(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true, reason);
    if (result != OpenResult::Busy || std::chrono::steady_clock::now() >= until) return result;
    Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool SqlitePreferences::OpenForReading(bool waitForLocks) {
  std::string reason;
  // Without a log everything is in the file itself: a reader that only looks leaves no log or
  // index behind.
  const bool logHeld = WhatIsAt(path_ + "-wal") != "missing";
  if (waitForLocks && (logHeld || !quiet_)) {
    const OpenResult r = TryOpen(path_, SQLITE_OPEN_READONLY, false, reason);
    if (r == OpenResult::Ok) return true;
    Close();
    if (r == OpenResult::Corrupt) {
      if (quiet_) openError_ = reason;
      return false;
    }
  }
  // Held by another program, or its companions cannot be made: read the file as it lies, without
  // locks (what the other program has in its log and not yet in the file is not seen).
  if (TryOpen(FileUri(path_, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, false, reason) ==
      OpenResult::Ok)
    return true;
  Close();
  if (quiet_) openError_ = reason;
  return false;
}

SqlitePreferences::OpenResult SqlitePreferences::TryOpen(const std::string& file, int flags, bool forWriting,
                                                         std::string& reason) {
  mirror_.DeleteAll();
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  auto fail = [&](int code) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (IsCorruption(code)) return OpenResult::Corrupt;
    return IsBusy(code) ? OpenResult::Busy : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  // Another process (a second copy, or a dump while the game runs) may hold the lock briefly.
  sqlite3_busy_timeout(db_, kOpenWaitMs);
  // Until the file has proved to be ours, closing must not checkpoint its log into it (nor
  // delete the log): a file kept aside stays as we found it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::vector<std::string> rows;
  if ((rc = Run(db_, "PRAGMA integrity_check", &rows)) != SQLITE_OK) return fail(rc);
  if (rows.empty() || rows.front() != "ok") {
    std::string first = rows.empty() ? std::string("no answer") : rows.front();
    // The check lists every problem; the message keeps to one line.
    first = first.substr(0, std::min(first.find('\n'), size_t{120}));
    reason = "integrity check failed: " + first;
    return OpenResult::Corrupt;
  }

  // Our layout is one table, prefs (key TEXT PRIMARY KEY, type, value); anything else in the
  // file (another table, a view or trigger, a prefs table without its key) is not ours.
  rows.clear();
  rc = Run(
      db_,
      "SELECT type || ' ''' || name || '''' FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
      &rows);
  if (rc != SQLITE_OK) return fail(rc);
  const bool hasTable = std::find(rows.begin(), rows.end(), "table 'prefs'") != rows.end();
  for (const std::string& thing : rows) {
    if (thing == "table 'prefs'") continue;
    reason =
        "it holds " + thing.substr(0, 80) + (hasTable ? " beside the preferences" : " and no preferences");
    return OpenResult::Corrupt;
  }
  if (hasTable) {
    rows.clear();
    rc = Run(db_, "SELECT name || ' ' || upper(type) || ' ' || pk FROM pragma_table_info('prefs')", &rows);
    if (rc != SQLITE_OK) return fail(rc);
    if (rows.size() != 3 || rows[0] != "key TEXT 1" || rows[1].rfind("type ", 0) != 0 ||
        rows[1].back() != '0' || rows[2].rfind("value ", 0) != 0 || rows[2].back() != '0') {
      reason = "its preferences table has another layout";
      return OpenResult::Corrupt;
    }
  }

  if (forWriting) {
    // WAL: a commit is one append to the log, and a killed process leaves the log to be replayed.
    // NORMAL syncs at checkpoints only; a completed write is in the OS before the call returns
    // (see docs/preferences.md for the choice).
    if ((rc = Run(db_, "PRAGMA journal_mode = WAL")) != SQLITE_OK) return fail(rc);
    if ((rc = Run(db_, "PRAGMA synchronous = NORMAL")) != SQLITE_OK) return fail(rc);
    // Two games may create a new store at once: whoever comes second finds it made.
    if (!hasTable && (rc = Run(db_,
                               "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT "
                               "NOT NULL, value) WITHOUT ROWID")) != SQLITE_OK)
      return fail(rc);
    const char* upsertSql =
        "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
    if ((rc = sqlite3_prepare_v3(db_, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                 &delete_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                                 nullptr)) != SQLITE_OK)
      return fail(rc);
  } else if (!hasTable) {
    return OpenResult::Ok;  // an empty store
  }

  sqlite3_stmt* load = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &load, nullptr)) != SQLITE_OK)
    return fail(rc);
  while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
    std::string key = ColumnString(load, 0);
    std::string type = ColumnString(load, 1);
    if (type == "int") {
      const sqlite3_int64 wide = sqlite3_column_int64(load, 2);
      mirror_.Set(key, static_cast<int>(std::clamp<sqlite3_int64>(wide, std::numeric_limits<int>::min(),
                                                                  std::numeric_limits<int>::max())));
    } else if (type == "float") {
      // SQLite keeps a NaN as NULL; no other float is stored that way.
      float f = sqlite3_column_type(load, 2) == SQLITE_NULL
                    ? std::numeric_limits<float>::quiet_NaN()
                    : static_cast<float>(sqlite3_column_double(load, 2));
      mirror_.Set(key, f);
    } else if (type == "string") {
      mirror_.Set(key, ColumnString(load, 2));
    }
    // A row of an unknown type is left in the file, unread.
  }
  sqlite3_finalize(load);
  if (rc != SQLITE_DONE) return fail(rc);
  if (forWriting) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ok;
}

void SqlitePreferences::OpenInMemory() {
  Close();
  mirror_.DeleteAll();
  inMemoryFallback_ = true;
}

void SqlitePreferences::Close() {
  // Statements go first, because sqlite3_close refuses a connection that still has any. Null is
  // accepted by both calls, so closing twice does no harm.
  for (sqlite3_stmt** stmt : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

int SqlitePreferences::GetInt(std::string_view key, int defaultValue) const {
  return mirror_.GetInt(key, defaultValue);
}

float SqlitePreferences::GetFloat(std::string_view key, float defaultValue) const {
  return mirror_.GetFloat(key, defaultValue);
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  return mirror_.GetString(key, defaultValue);
}

void SqlitePreferences::Write(std::string_view key, PrefValue value) {
  // An unchanged value is already in the file, unless changes are waiting.
  const PrefValue* old = mirror_.Find(key);
  if (old && SameValue(*old, value) && pending_.empty()) {
    lastWrite_ = KeepsWrites() ? WriteState::Kept : WriteState::NotKept;
    return;
  }
  mirror_.Set(key, value);
  Change({PrefChange::Kind::Set, std::string(key), std::move(value)});
}

void SqlitePreferences::DeleteKey(std::string_view key) {
  if (!mirror_.HasKey(key) && pending_.empty()) {
    lastWrite_ = KeepsWrites() ? WriteState::Kept : WriteState::NotKept;
    return;
  }
  mirror_.DeleteKey(key);
  Change({PrefChange::Kind::Delete, std::string(key), 0});
}

void SqlitePreferences::DeleteAll() {
  mirror_.DeleteAll();
  Change({PrefChange::Kind::DeleteAll, {}, 0});
}

void SqlitePreferences::Change(PrefChange change) {
  if (!KeepsWrites()) {
    lastWrite_ = WriteState::NotKept;
    return;
  }
  if (pending_.empty()) {
    const int rc = Apply(change);
    if (rc == SQLITE_OK) {
      lastWrite_ = WriteState::Kept;
      return;
    }
    pending_.push_back(std::move(change));
    toldUnsaved_ = false;
    lastWrite_ = WriteState::Queued;
    NoteTrouble(rc);
    return;
  }
  // Behind the waiting changes, each key's last change only; a delete of everything drops them.
  if (change.kind == PrefChange::Kind::DeleteAll) {
    pending_.clear();
  } else {
    std::erase_if(pending_, [&](const PrefChange& c) {
      return c.kind != PrefChange::Kind::DeleteAll && c.key == change.key;
    });
  }
  pending_.push_back(std::move(change));
  toldUnsaved_ = false;
  lastWrite_ = Flush(true) ? WriteState::Kept : WriteState::Queued;
}

int SqlitePreferences::Apply(const PrefChange& change) {
  sqlite3_stmt* stmt = deleteAll_;
  if (change.kind == PrefChange::Kind::Set) {
    stmt = upsert_;
    sqlite3_bind_text(upsert_, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
    const std::string_view type = PrefTypeName(TypeOf(change.value));
    sqlite3_bind_text(upsert_, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&change.value)) {
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&change.value)) {
      sqlite3_bind_double(upsert_, 3, *f);
    } else {
      const std::string& s = std::get<std::string>(change.value);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
  } else if (change.kind == PrefChange::Kind::Delete) {
    stmt = delete_;
    sqlite3_bind_text(delete_, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SqlitePreferences::Flush(bool lastIsCaller) {
  if (pending_.empty() || !KeepsWrites()) return pending_.empty();
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (size_t i = 0; rc == SQLITE_OK && i < pending_.size(); ++i) rc = Apply(pending_[i]);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    NoteTrouble(rc);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  std::vector<PrefChange> kept = std::move(pending_);
  pending_.clear();
  NoteSaved();
  if (onKept_) {
    for (size_t i = 0; i + (lastIsCaller ? 1 : 0) < kept.size(); ++i) onKept_(kept[i]);
  }
  return true;
}

void SqlitePreferences::RetryPendingWrites() { Flush(false); }

void SqlitePreferences::FinishPendingWrites() {
  if (pending_.empty() || !db_) return;
  sqlite3_busy_timeout(db_, kOpenWaitMs);
  Flush(false);
  sqlite3_busy_timeout(db_, 0);
  if (!pending_.empty() && !toldUnsaved_) {
    toldUnsaved_ = true;
    std::fprintf(stderr, "preferences: %zu change%s could not be saved to %s\n", pending_.size(),
                 pending_.size() == 1 ? "" : "s", path_.c_str());
  }
}

void SqlitePreferences::NoteTrouble(int rc) {
  if (troubled_) return;
  troubled_ = true;
  if (IsBusy(rc)) {
    std::fprintf(stderr,
                 "preferences: %s is locked by another program; changes wait in memory and are saved once "
                 "it is free\n",
                 path_.c_str());
  } else {
    std::fprintf(stderr,
                 "preferences: could not save to %s (%s); changes wait in memory and are tried again\n",
                 path_.c_str(), sqlite3_errstr(rc));
  }
}

void SqlitePreferences::NoteSaved() {
  if (!troubled_) return;
  troubled_ = false;
  std::fprintf(stderr, "preferences: saving to %s works again; the changes that waited are saved\n",
               path_.c_str());
}

}  // namespace tw::platform

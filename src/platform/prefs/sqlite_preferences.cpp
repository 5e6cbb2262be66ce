/*
 * Stores preferences in a SQLite file and answers reads from a mirror in memory. Opening checks
 * the file, creates or verifies its table, prepares the write statements and loads the rows into
 * the mirror. After that each change goes to the database first and then to the mirror, which
 * takes it even if the database refused. A corrupt or foreign file is moved aside and replaced by
 * a new one; when no file can be used, an in-memory database stands in and progress lasts for the
 * session.
 */
#include "platform/prefs/sqlite_preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/prefs/file_aside.h"

namespace tw::platform {
namespace {

// SQLite's own name for a private database in memory; it needs no directory and is never moved
// aside.
constexpr const char* kMemoryPath = ":memory:";

bool IsCorruption(int rc) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT. A lock or a full disk is not corruption, so it does not cost the
  // file its place.
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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

std::string ColumnString(sqlite3_stmt* stmt, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  // The byte count keeps zeros inside the text. SQLite gives a null pointer for an empty blob,
  // which becomes an empty string.
  return bytes ? std::string(bytes, sqlite3_column_bytes(stmt, column)) : std::string();
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path) : path_(std::move(path)) {
  if (path_ != kMemoryPath) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) {
      std::fprintf(stderr, "preferences: cannot create %s (%s); progress will not be saved\n", parent.c_str(),
                   ec.message().c_str());
      OpenInMemory();
      return;
    }
  }

  std::string reason;
  OpenResult result = TryOpen(path_, reason);
  if (result == OpenResult::Corrupt && path_ != kMemoryPath) {
    // The connection must be closed before the file is renamed. Closing leaves the log in place,
    // so it can move along with the file.
    Close();
    movedAside_ = MoveFileAside(path_, std::time(nullptr));
    if (movedAside_.empty()) {
      std::fprintf(stderr,
                   "preferences: %s is not a usable preferences store (%s) and could not be moved aside; "
                   "left it untouched, progress will not be saved\n",
                   path_.c_str(), reason.c_str());
      OpenInMemory();
      return;
    }
    std::fprintf(
        stderr, "preferences: %s is not a usable preferences store (%s); moved it to %s and started afresh\n",
        path_.c_str(), reason.c_str(), movedAside_.c_str());
    // One retry, on a path that is now vacant. If this fails as well, even as Corrupt, the store
    // goes to memory instead of moving a second file.
    result = TryOpen(path_, reason);
  }
  if (result != OpenResult::Ok) {
    Close();
    std::fprintf(stderr, "preferences: cannot open %s (%s); progress will not be saved\n", path_.c_str(),
                 reason.c_str());
    OpenInMemory();
  }
}

SqlitePreferences::~SqlitePreferences() { Close(); }

// On failure db_ and any prepared statements stay as they are, and the caller must Close them. The
// checks run before the first change to the file, so a file that is refused as foreign has not
// been converted or given a table.
SqlitePreferences::OpenResult SqlitePreferences::TryOpen(const std::string& file, std::string& reason) {
  // An earlier attempt may have loaded some rows before it failed.
  mirror_.DeleteAll();
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    // SQLite can fail to allocate even the handle; then the text comes from the code alone.
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  // Another process (a second copy, or a dump while the game runs) may hold the lock briefly.
  sqlite3_busy_timeout(db_, 2000);
  // Until the file has proved to be ours, closing must not checkpoint its log into it (nor
  // delete the log): a file kept aside stays as we found it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::vector<std::string> rows;
  // Opening does not read the file yet, so one that is no database at all first shows itself here
  // as SQLITE_NOTADB.
  if ((rc = Run(db_, "PRAGMA integrity_check", &rows)) != SQLITE_OK) return fail(rc);
  if (rows.empty() || rows.front() != "ok") {
    // Without a line break, find returns npos and the cut falls at 120 characters.
    std::string first = rows.empty() ? std::string("no answer") : rows.front();
    // The check lists every problem; the message keeps to one line.
    first = first.substr(0, std::min(first.find('\n'), size_t{120}));
    reason = "integrity check failed: " + first;
    return OpenResult::Corrupt;
  }

  rows.clear();
  rc = Run(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", &rows);
  if (rc != SQLITE_OK) return fail(rc);
  bool hasTable = false;
  for (const std::string& name : rows) hasTable = hasTable || name == "prefs";
  // A new file has no tables and passes; a database that belongs to something else is refused
  // here.
  if (!hasTable && !rows.empty()) {
    reason = "it holds other tables and no preferences";
    return OpenResult::Corrupt;
  }
  if (hasTable) {
    std::vector<std::string> columns;
    // Column 1 of table_info is the column name.
    sqlite3_stmt* info = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs')", -1, &info, nullptr)) !=
        SQLITE_OK)
      return fail(rc);
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
      columns.emplace_back(text ? text : "");
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return fail(rc);
    // Names and order must both match, as this is the layout the statements below rely on.
    if (columns != std::vector<std::string>{"key", "type", "value"}) {
      reason = "its preferences table has another layout";
      return OpenResult::Corrupt;
    }
  }

  // WAL: a commit is one append to the log, and a killed process leaves the log to be replayed.
  // NORMAL syncs at checkpoints only; a completed write is in the OS before the call returns
  // (see docs/preferences.md for the choice).
  if ((rc = Run(db_, "PRAGMA journal_mode = WAL")) != SQLITE_OK) return fail(rc);
  if ((rc = Run(db_, "PRAGMA synchronous = NORMAL")) != SQLITE_OK) return fail(rc);
  if (!hasTable) {
    // value has no declared type, so SQLite keeps what is bound without converting it: an integer
    // stays an integer and text stays text.
    rc = Run(db_,
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID");
    if (rc != SQLITE_OK) return fail(rc);
  }

  // Type and value change in one statement, so a key rewritten as another type never has a
  // mismatched pair.
  const char* upsertSql =
      "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
  // Preparing needs the table to exist, so this follows its creation. The three statements are
  // kept until Close and reused for each write.
  if ((rc = sqlite3_prepare_v3(db_, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) !=
          SQLITE_OK ||
      (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                               &delete_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                               nullptr)) != SQLITE_OK)
    return fail(rc);

  sqlite3_stmt* load = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &load, nullptr)) != SQLITE_OK)
    return fail(rc);
  while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
    std::string key = ColumnString(load, 0);
    std::string type = ColumnString(load, 1);
    // The type column, not SQLite's storage class, decides which alternative the mirror gets.
    if (type == "int") {
      mirror_.Set(key, sqlite3_column_int(load, 2));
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
  // The file is ours now, so closing may fold the log back into it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ok;
}

void SqlitePreferences::OpenInMemory() {
  Close();
  inMemoryFallback_ = true;
  std::string reason;
  // If even this fails, the statements are null and writes reach the mirror alone.
  if (TryOpen(kMemoryPath, reason) != OpenResult::Ok) Close();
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
  // An unchanged value is already on disk, unless an earlier write failed.
  const PrefValue* old = mirror_.Find(key);
  // After a failure the mirror can be ahead of the file. If saving 5 failed, the mirror holds 5
  // already, and setting 5 again must still reach the database.
  if (old && !writeFailed_ && SameValue(*old, value)) return;

  if (upsert_) {
    // SQLITE_STATIC makes no copy, so key, type and value must stay put until Step has cleared the
    // bindings.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const std::string_view type = PrefTypeName(TypeOf(value));
    sqlite3_bind_text(upsert_, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      // Widening to double is exact, so the cast back on load returns the same number.
      sqlite3_bind_double(upsert_, 3, *f);
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    Step(upsert_);
  }
  // This must follow Step: the bound text points into value, which is moved from here.
  mirror_.Set(key, std::move(value));
}

void SqlitePreferences::DeleteKey(std::string_view key) {
  // A failed delete leaves the key in the file but not in the mirror, so after a failure an absent
  // key is still deleted.
  if (!mirror_.HasKey(key) && !writeFailed_) return;
  if (delete_) {
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Step(delete_);
  }
  mirror_.DeleteKey(key);
}

void SqlitePreferences::DeleteAll() {
  // Runs even with an empty mirror, since the file may hold rows of unknown type that were never
  // loaded.
  if (deleteAll_) Step(deleteAll_);
  mirror_.DeleteAll();
}

void SqlitePreferences::Step(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) ReportWriteFailure(sqlite3_errmsg(db_));
  // A statement must be reset before it can be bound again. Clearing also drops the pointers to
  // the caller's text.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
}

void SqlitePreferences::ReportWriteFailure(const char* what) {
  // The message appears for the first failure only, while the flag stays set and turns off the
  // shortcuts in Write and DeleteKey.
  if (!writeFailed_) {
    std::fprintf(stderr, "preferences: could not save to %s (%s); changes are kept for this session only\n",
                 path_.c_str(), what);
  }
  writeFailed_ = true;
}

}  // namespace tw::platform

/*
 * Checks that a store on disk gives back what was put into it after a reopen, a killed writer, a
 * foreign or damaged file, and writes that fail. Most tests write through one SqlitePreferences in
 * an inner scope, so that it is closed before a second one on the same path reads the file. Plain
 * SQLite connections prepare odd files and look at the result from outside the class. Where a
 * process has to die or live under a file size limit, a forked child does it and the parent judges
 * what it left behind.
 */
#include "platform/prefs/sqlite_preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_dir.h"

namespace tw::platform {
namespace {

using testing::ReadBytes;
using testing::RunInChild;
using testing::TempDir;
using testing::WriteBytes;

// Runs SQL on a file with a plain connection, as another program would.
void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // sqlite3_exec allocates the message and leaves freeing it to the caller; on success the pointer
  // is still null, which sqlite3_free accepts.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Returns the first column of the first row as text. A failed open, a bad statement, no row and an
// SQL NULL all give an empty string, so a failure shows up as a mismatch in the caller's
// comparison.
std::string QueryOne(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      // The text belongs to the statement and dies with sqlite3_finalize, so it is copied out
      // first.
      out = text ? text : "";
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return out;
}

TEST(SqlitePreferences, ExtremeValuesSurviveReopenBitForBit) {
  TempDir dir;
  const std::string path = dir.File("saves.db");
  // The explicit length keeps the NUL and the b after it; this string serves both as a value and,
  // in the last entry, as a key.
  const std::string withNul("a\0b", 3);
  const std::vector<std::pair<std::string, PrefValue>> values = {
      {"intMax", std::numeric_limits<int>::max()},
      {"intMin", std::numeric_limits<int>::min()},
      {"floatTiny", std::numeric_limits<float>::denorm_min()},
      {"floatMax", std::numeric_limits<float>::max()},
      {"floatInf", -std::numeric_limits<float>::infinity()},
      {"floatNegZero", -0.0f},
      {"floatNaN", std::numeric_limits<float>::quiet_NaN()},
      {"floatThird", 1.0f / 3.0f},
      {"stringNul", withNul},
      {"stringUtf8", std::string("h\xC3\xA4i \xF0\x9F\xA6\x88")},
      {"stringLines", std::string("one\ntwo\tthree\\")},
      {"stringLong", std::string(100000, 'x')},
      {withNul, 5},
  };
  {
    SqlitePreferences p(path);
    for (const auto& [key, value] : values) {
      if (const int* i = std::get_if<int>(&value)) p.SetInt(key, *i);
      if (const float* f = std::get_if<float>(&value)) p.SetFloat(key, *f);
      if (const std::string* s = std::get_if<std::string>(&value)) p.SetString(key, *s);
    }
  }
  SqlitePreferences p(path);
  // The loop below finds missing keys; the count also rules out extra ones.
  EXPECT_EQ(p.Entries().size(), values.size());
  for (const auto& [key, value] : values) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(p.HasKey(key));
    if (const int* i = std::get_if<int>(&value)) {
      EXPECT_EQ(p.GetInt(key), *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      // Bits are compared because a NaN is unequal to itself and -0.0f equals 0.0f, so EXPECT_EQ
      // on floats would fail the one and let a lost sign pass on the other. The default of 7.0f is
      // not among the stored values, so falling back to it cannot pass either.
      EXPECT_EQ(std::bit_cast<uint32_t>(p.GetFloat(key, 7.0f)), std::bit_cast<uint32_t>(*f));
    } else {
      EXPECT_EQ(p.GetString(key), std::get<std::string>(value));
    }
  }
}

TEST(SqlitePreferences, DeletesSurviveReopen) {
  TempDir dir;
  const std::string path = dir.File("saves.db");
  {
    SqlitePreferences p(path);
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    p.SetInt("c", 3);
    p.DeleteKey("b");
  }
  {
    SqlitePreferences p(path);
    EXPECT_FALSE(p.HasKey("b"));
    EXPECT_EQ(p.GetInt("c"), 3);
    p.DeleteAll();
    p.SetInt("d", 4);
  }
  SqlitePreferences p(path);
  // Had DeleteAll not reached the file, a and c would be back beside d and the count would be 3.
  ASSERT_EQ(p.Entries().size(), 1u);
  EXPECT_EQ(p.GetInt("d"), 4);
}

TEST(SqlitePreferences, FileUsesWriteAheadLogAndKeepsTypesReadable) {
  TempDir dir;
  const std::string path = dir.File("saves.db");
  {
    SqlitePreferences p(path);
    p.SetFloat("Volume", 0.5f);
    EXPECT_FALSE(p.InMemoryFallback());
  }
  // Write-ahead mode is recorded in the database file itself, so a new plain connection reports it
  // too.
  EXPECT_EQ(QueryOne(path, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(QueryOne(path, "SELECT type || '=' || value FROM prefs WHERE key = 'Volume'"), "float=0.5");
}

TEST(SqlitePreferences, CreatesMissingParentDirectories) {
  TempDir dir;
  const std::string path = dir.File("saves.db");
  const std::string nested = dir.File("a/b/c/saves.db");
  {
    SqlitePreferences p(nested);
    p.SetInt("x", 1);
  }
  EXPECT_TRUE(std::filesystem::exists(nested));
  EXPECT_EQ(SqlitePreferences(nested).GetInt("x"), 1);
}

TEST(SqlitePreferences, KeysAndValuesAreBoundNotSpliced) {
  TempDir dir;
  const std::string path = dir.File("saves.db");
  const std::string evil = "x'; DROP TABLE prefs;--";
  const std::string evilValue = "'); DELETE FROM prefs; --";
  {
    SqlitePreferences p(path);
    p.SetInt("keep", 1);
    p.SetInt(evil, 2);
    p.SetString("v", evilValue);
    // Spliced into a quoted comparison, this would read key = 'keep' OR '1'='1' and delete every
    // row. Bound, it is only a key that does not exist, and keep survives.
    p.DeleteKey("keep' OR '1'='1");
  }
  SqlitePreferences p(path);
  EXPECT_EQ(p.GetInt("keep"), 1);
  EXPECT_EQ(p.GetInt(evil), 2);
  EXPECT_EQ(p.GetString("v"), evilValue);
  EXPECT_TRUE(p.MovedAsidePath().empty());
}

TEST(SqlitePreferences, MemoryPathTouchesNoFile) {
  TempDir dir;
  const std::string path = dir.File("saves.db");
  SqlitePreferences p(":memory:");
  p.SetInt("a", 1);
  EXPECT_EQ(p.GetInt("a"), 1);
  EXPECT_FALSE(std::filesystem::exists(":memory:"));
  // Memory was asked for here, so it does not count as a fallback.
  EXPECT_FALSE(p.InMemoryFallback());
}

// A child process writes keys and reports each write once it has returned; the parent kills
// it without warning. Every reported write must be in the file afterwards.
class SqlitePreferencesKill : public ::testing::TestWithParam<int> {
 protected:
  TempDir dir_;
};

// Cycles through the three types by i % 3: k3 gets the int 3, k4 the float 4.5, k5 the string s5.
// The parent works out the same values from i alone. It ends in _exit instead of returning, so the
// forked copy does not go on to run the remaining tests.
[[noreturn]] void WriteUntilKilled(const std::string& path, int reportFd) {
  SqlitePreferences p(path);
  for (int i = 0; i < 1000000; ++i) {
    std::string key = "k" + std::to_string(i);
    switch (i % 3) {
      case 0:
        p.SetInt(key, i);
        break;
      case 1:
        p.SetFloat(key, static_cast<float>(i) + 0.5f);
        break;
      default:
        p.SetString(key, "s" + std::to_string(i));
    }
    // An int is far smaller than PIPE_BUF, so each report goes into the pipe whole and the parent
    // does not read half a number.
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
  }
  _exit(0);
}

TEST_P(SqlitePreferencesKill, NoReportedWriteIsLost) {
  const std::string path = dir_.File("saves.db");
  const int killAfter = GetParam();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    WriteUntilKilled(path, fds[1]);
  }
  // The parent has to drop its own copy of the write end, or the draining loop after the kill
  // would wait forever for an end of file.
  close(fds[1]);
  int last = -1;
  int reported = 0;
  int value = 0;
  while (reported < killAfter && read(fds[0], &value, sizeof value) == sizeof value) {
    last = value;
    ++reported;
  }
  kill(child, SIGKILL);
  // Writes reported between our last read and the kill count too.
  while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child finished before it was killed";
  // Reports count from 0, so after seven of them last is at least 6; reports still in the pipe at
  // the kill can only raise it.
  ASSERT_GE(last, killAfter - 1);

  SqlitePreferences p(path);
  // A log left over from the kill must be recovered on opening, not taken for damage.
  EXPECT_TRUE(p.MovedAsidePath().empty());
  // The check stops at last: the write after it may or may not have been committed, and either is
  // allowed.
  for (int i = 0; i <= last; ++i) {
    std::string key = "k" + std::to_string(i);
    switch (i % 3) {
      case 0:
        ASSERT_EQ(p.GetInt(key, -1), i) << key;
        break;
      case 1:
        ASSERT_EQ(p.GetFloat(key, -1.0f), static_cast<float>(i) + 0.5f) << key;
        break;
      default:
        ASSERT_EQ(p.GetString(key), "s" + std::to_string(i)) << key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SqlitePreferences, SqlitePreferencesKill, ::testing::Values(1, 7, 60, 400, 1500));

// What the store does with files that are not its own.
struct BadFileCase {
  // Becomes the test's name suffix, so it has to be unique and made of characters gtest accepts.
  const char* name;
  std::function<void(const std::string& path)> make;
};

// Holds 2000 values of 200 bytes, about 400 kB, so cutting or overwriting the file hits stored
// data. The store closes on return, before the caller reads the bytes.
void MakeGoodStore(const std::string& path) {
  SqlitePreferences p(path);
  for (int i = 0; i < 2000; ++i) p.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

const BadFileCase kBadFiles[] = {
    {"Garbage",
     [](const std::string& path) {
       WriteBytes(path, std::string("this is not a database\n", 23) + std::string(5000, '\x7f'));
     }},
    {"OtherSchema",
     [](const std::string& path) {
       RunSql(path, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
     }},
    {"PrefsTableOfAnotherLayout",
     [](const std::string& path) {
       RunSql(path, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00');");
     }},
    {"PrefsTableWithoutItsKey",
     [](const std::string& path) {
       // The column names are right, but there is no primary key, so a check of names alone would
       // accept this table.
       RunSql(path, "CREATE TABLE prefs (key, type, value); INSERT INTO prefs VALUES ('a', 'int', 1);");
     }},
    {"PrefsView",
     [](const std::string& path) {
       // A view can be read like the table, but SQLite refuses plain inserts into it.
       RunSql(path, "CREATE VIEW prefs AS SELECT 'a' AS key, 'int' AS type, 1 AS value;");
     }},
    {"PrefsTableWithATrigger",
     [](const std::string& path) {
       // The trigger empties the table after each insert, so reads would work while nothing
       // written stayed.
       RunSql(path,
              "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
              "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
     }},
    {"Truncated",
     [](const std::string& path) {
       MakeGoodStore(path);
       std::string bytes = ReadBytes(path);
       // The front half keeps the SQLite header, so the file still begins like a real database.
       WriteBytes(path, bytes.substr(0, bytes.size() / 2));
     }},
    {"DamagedPages",
     [](const std::string& path) {
       MakeGoodStore(path);
       std::string bytes = ReadBytes(path);
       // The first 8192 bytes stay whole, header included; after that the first 64 bytes of every
       // 4096 are overwritten.
       for (size_t i = 4096 * 2; i < bytes.size(); i += 4096)
         for (size_t j = 0; j < 64 && i + j < bytes.size(); ++j) bytes[i + j] = static_cast<char>(0xA5);
       WriteBytes(path, bytes);
     }},
};

class SqlitePreferencesBadFile : public ::testing::TestWithParam<BadFileCase> {
 protected:
  TempDir dir_;
};

TEST_P(SqlitePreferencesBadFile, IsKeptAsideAndAFreshStoreStarts) {
  const std::string path = dir_.File("saves.db");
  GetParam().make(path);
  // Close the writer's log into the file, so the bytes kept aside are the whole story.
  std::filesystem::remove(path + "-wal");
  std::filesystem::remove(path + "-shm");
  // Taken before the store opens the file, so the comparison below would show any byte changed
  // while it was examined and moved.
  const std::string original = ReadBytes(path);

  ::testing::internal::CaptureStderr();
  std::string aside;
  {
    SqlitePreferences p(path);
    aside = p.MovedAsidePath();
    EXPECT_FALSE(p.InMemoryFallback());
    EXPECT_TRUE(p.Entries().empty());
    p.SetInt("fresh", 1);
  }
  const std::string message = ::testing::internal::GetCapturedStderr();

  ASSERT_FALSE(aside.empty());
  // No number follows the time, since nothing else in this new directory has taken the name.
  EXPECT_TRUE(std::regex_match(aside, std::regex(".*/saves\\.db\\.corrupt-[0-9]{8}-[0-9]{6}"))) << aside;
  EXPECT_EQ(ReadBytes(aside), original) << "the bad file is kept as it was";
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(message.find(aside), std::string::npos) << message;

  // The replacement must itself pass for a good store the next time, not be moved aside again.
  SqlitePreferences reopened(path);
  EXPECT_TRUE(reopened.MovedAsidePath().empty());
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(SqlitePreferences, SqlitePreferencesBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferences, BadFileTakesItsLogAlongAndLeavesEarlierAsideFilesAlone) {
  TempDir dir;
  const std::string path = dir.File("saves.db");
  WriteBytes(path, std::string(3000, 'g'));
  WriteBytes(path + "-wal", "wal bytes");
  WriteBytes(path + "-shm", "shm bytes");
  // Earlier bad files, under every name this second (or the next) could give, must stay as they were.
  std::vector<std::string> earlier;
  const std::time_t now = std::time(nullptr);
  // The clock may tick between here and the constructor, so the names of the next second are taken
  // as well.
  for (std::time_t t : {now, now + 1}) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int k = 0; k < 3; ++k) {
      // k gives the bare stamp, then -1 and -2, so the first free name ends in -3, as the pattern
      // below demands.
      earlier.push_back(path + ".corrupt-" + stamp + (k ? "-" + std::to_string(k) : ""));
      WriteBytes(earlier.back(), "earlier");
    }
  }
  ::testing::internal::CaptureStderr();
  SqlitePreferences p(path);
  ::testing::internal::GetCapturedStderr();
  const std::string aside = p.MovedAsidePath();
  ASSERT_FALSE(aside.empty());
  EXPECT_TRUE(std::regex_match(aside, std::regex(".*\\.corrupt-[0-9]{8}-[0-9]{6}-3"))) << aside;
  for (const std::string& name : earlier) EXPECT_EQ(ReadBytes(name), "earlier") << name;
  EXPECT_EQ(ReadBytes(aside), std::string(3000, 'g'));
  // SQLite looks for a log under the database's name plus -wal, so the log must take the new name
  // with its file.
  EXPECT_EQ(ReadBytes(aside + "-wal"), "wal bytes");
  // The shared-memory index is rebuilt from the log by whoever opens it; it only has to move along.
  EXPECT_TRUE(std::filesystem::exists(aside + "-shm"));
}

TEST(SqlitePreferences, UnopenablePathFallsBackToMemoryAndTouchesNothing) {
  TempDir dir;
  const std::string path = dir.File("saves.db");
  // A directory where the file should be: not ours to move.
  std::filesystem::create_directories(path);
  WriteBytes(path + "/inside", "x");
  ::testing::internal::CaptureStderr();
  SqlitePreferences p(path);
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(p.InMemoryFallback());
  EXPECT_TRUE(p.MovedAsidePath().empty());
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  p.SetInt("a", 3);
  EXPECT_EQ(p.GetInt("a"), 3);
  EXPECT_EQ(ReadBytes(path + "/inside"), "x");
}

TEST(SqlitePreferences, FailedWritesAreReportedAndKeptInMemory) {
  TempDir dir;
  const std::string path = dir.File("saves.db");
  {
    SqlitePreferences p(path);
    p.SetInt("before", 1);
  }
  // RunInChild leaves the status untouched when it cannot make its pipe; -1 then fails the check
  // below.
  int status = -1;
  // The size limit and the ignored signal apply to a whole process, so they are set in a child and
  // end with it. The return values 10 to 13 tell which step failed.
  std::string err = RunInChild(
      [&] {
        // Opened before the limit is set, so that only the later writes fail and not the opening.
        SqlitePreferences p(path);
        // No file may grow any more: the next commits fail as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{0, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        for (int i = 0; i < 50; ++i) p.SetString("big" + std::to_string(i), std::string(20000, 'z'));
        p.SetInt("before", 2);
        p.DeleteKey("big3");
        if (p.PendingWrites() == 0) return 11;
        if (p.GetString("big7") != std::string(20000, 'z')) return 12;
        if (p.GetInt("before") != 2 || p.HasKey("big3")) return 13;
        // Returning destroys p before the child exits, so a closing message said again by the
        // destructor would show in the line count.
        p.FinishPendingWrites();  // as a wrapper does before the store closes: said once, not twice
        return 0;
      },
      status);
  EXPECT_EQ(status, 0) << err;
  // Once when saving starts failing, once at the end for what could not be saved.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  // Neither phrase contains the other, so one message cannot satisfy both checks by its wording
  // alone.
  EXPECT_NE(err.find("could not save"), std::string::npos) << err;
  EXPECT_NE(err.find("could not be saved"), std::string::npos) << err;

  SqlitePreferences p(path);
  EXPECT_TRUE(p.MovedAsidePath().empty());
  // The file still has the last value that was committed; the 2 lived only in the child's memory.
  EXPECT_EQ(p.GetInt("before"), 1);
}

}  // namespace
}  // namespace tw::platform

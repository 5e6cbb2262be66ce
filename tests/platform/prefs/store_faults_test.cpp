// The store on a machine that gets in its way: files it may read but not write, another program
// holding its lock, two games opening a new store at once, foreign encodings.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "platform/prefs/sqlite_preferences.h"
#include "temp_dir.h"

namespace tw::platform {
namespace {

using testing::RunInChild;
using testing::TempDir;

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A plain connection, as another program on the machine would hold one.
class OtherProgram {
 public:
  explicit OtherProgram(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~OtherProgram() { sqlite3_close(db_); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  bool Run(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_ = nullptr;
};

void MakeStore(const std::string& path) {
  SqlitePreferences p(path);
  p.SetInt("0Level", 7);
  p.SetString("0Name", "Fin");
}

// Ways a store can be readable and not writable. Each runs in a child, which opens the store,
// checks that it plays with the stored values, tries to change them and exits.
struct UnwritableCase {
  const char* name;
  std::function<bool(const std::string& dir, const std::string& path)> prepare;  // in the child
};

// Root writes through permissions: the child gives them up to be held by them.
bool BecomeNobody() { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); }

const UnwritableCase kUnwritable[] = {
    {"ReadOnlyFolder",
     [](const std::string& dir, const std::string& path) {
       return chmod(path.c_str(), 0444) == 0 && chmod(dir.c_str(), 0555) == 0 && BecomeNobody();
     }},
    {"FullDisk",
     [](const std::string&, const std::string&) {
       std::signal(SIGXFSZ, SIG_IGN);
       rlimit limit{0, RLIM_INFINITY};
       return setrlimit(RLIMIT_FSIZE, &limit) == 0;
     }},
    {"LockedByAnotherProgram",
     [](const std::string&, const std::string& path) {
       // Left open on purpose: it holds the lock until the child exits.
       auto* other = new OtherProgram(path);
       return other->Run(
           "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
           "INSERT INTO prefs VALUES ('other', 'int', 1); COMMIT; BEGIN EXCLUSIVE;");
     }},
};

class UnwritableStore : public ::testing::TestWithParam<UnwritableCase> {
 protected:
  TempDir dir_;
};

TEST_P(UnwritableStore, IsPlayedReadOnlyAndNeverReplaced) {
  const std::string path = dir_.File("saves.db");
  MakeStore(path);
  chmod(dir_.Path().c_str(), 0755);  // so that a child without root's rights can reach it
  int status = -1;
  const std::string err = RunInChild(
      [&] {
        if (!GetParam().prepare(dir_.Path(), path)) return 10;
        SqlitePreferences p(path);
        if (p.GetInt("0Level") != 7 || p.GetString("0Name") != "Fin") return 11;
        if (!p.ReadOnly() || p.InMemoryFallback()) return 12;
        p.SetInt("0Level", 1);
        p.SetString("0Name", "");
        p.DeleteAll();
        if (p.HasKey("0Name")) return 13;  // the session still plays with its own changes
        return 0;
      },
      status);
  chmod(dir_.Path().c_str(), 0700);
  chmod(path.c_str(), 0644);
  EXPECT_EQ(status, 0) << err;
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_NE(err.find("will not be kept"), std::string::npos) << err;

  SqlitePreferences after(path);
  EXPECT_TRUE(after.MovedAsidePath().empty());
  EXPECT_EQ(after.GetInt("0Level"), 7);
  EXPECT_EQ(after.GetString("0Name"), "Fin");
}

INSTANTIATE_TEST_SUITE_P(SqlitePreferences, UnwritableStore, ::testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferences, AWriteLockHeldElsewhereQueuesWritesWithoutWaiting) {
  TempDir dir;
  const std::string path = dir.File("saves.db");
  SqlitePreferences p(path);
  p.SetInt("before", 1);
  OtherProgram other(path);
  ASSERT_TRUE(other.Run("BEGIN IMMEDIATE"));

  ::testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) p.SetInt("during" + std::to_string(i), i);
  p.DeleteKey("before");
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A write that waited for the lock would take the whole busy timeout (seconds) each.
  EXPECT_LT(waited, 1.0);
  EXPECT_EQ(p.PendingWrites(), 6u);
  EXPECT_EQ(p.GetInt("during3"), 3);
  EXPECT_FALSE(p.HasKey("before"));

  p.RetryPendingWrites();  // still locked: nothing changes
  EXPECT_EQ(p.PendingWrites(), 6u);
  ASSERT_TRUE(other.Run("COMMIT"));
  p.RetryPendingWrites();
  EXPECT_EQ(p.PendingWrites(), 0u);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Lines(err), 2) << err;  // once when the writes start waiting, once when they are saved

  SqlitePreferences reopened(path);
  EXPECT_FALSE(reopened.HasKey("before"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(reopened.GetInt("during" + std::to_string(i), -1), i);
}

TEST(SqlitePreferences, WritesStillWaitingAtCloseAreSavedOnceTheLockIsFree) {
  TempDir dir;
  const std::string path = dir.File("saves.db");
  auto other = std::make_unique<OtherProgram>(path);
  {
    SqlitePreferences p(path);
    ASSERT_TRUE(other->Run("BEGIN IMMEDIATE"));
    ::testing::internal::CaptureStderr();
    p.SetInt("late", 5);
    ASSERT_EQ(p.PendingWrites(), 1u);
    // The other program lets go while the game closes.
    std::thread release([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      other->Run("COMMIT");
    });
    p.FinishPendingWrites();
    release.join();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(p.PendingWrites(), 0u);
  }
  EXPECT_EQ(SqlitePreferences(path).GetInt("late"), 5);
}

TEST(SqlitePreferences, TwoGamesOpeningANewStoreAtOnceBothKeepTheirWrites) {
  TempDir dir;
  ::testing::internal::CaptureStderr();
  for (int round = 0; round < 40; ++round) {
    const std::string path = dir.File("saves" + std::to_string(round) + ".db");
    std::latch ready(2);
    bool usable[2] = {false, false};
    auto game = [&](int g) {
      ready.arrive_and_wait();
      SqlitePreferences p(path);
      usable[g] = !p.InMemoryFallback() && !p.ReadOnly() && p.MovedAsidePath().empty();
      p.SetInt("game" + std::to_string(g), g + 1);
    };
    std::thread a(game, 0);
    std::thread b(game, 1);
    a.join();
    b.join();
    SCOPED_TRACE(round);
    EXPECT_TRUE(usable[0] && usable[1]);
    SqlitePreferences p(path);
    EXPECT_EQ(p.GetInt("game0"), 1);
    EXPECT_EQ(p.GetInt("game1"), 2);
  }
  // Neither game failed to open; a write that met the other game's lock may have waited its turn.
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("cannot"), std::string::npos) << said;
  EXPECT_EQ(said.find("will not be"), std::string::npos) << said;
}

// Another program may have made the file in UTF-16; text is still text.
class Utf16Store : public ::testing::TestWithParam<const char*> {
 protected:
  TempDir dir_;
};

TEST_P(Utf16Store, ReadsItsTextAsText) {
  const std::string path = dir_.File("saves.db");
  {
    OtherProgram other(path);
    ASSERT_TRUE(other.Run((std::string("PRAGMA encoding = '") + GetParam() + "'").c_str()));
    ASSERT_TRUE(other.Run(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES ('00AnimalName', 'string', 'Fin h\xC3\xA4i'), ('0Level', 'int', 4);"));
  }
  {
    SqlitePreferences p(path);
    EXPECT_TRUE(p.MovedAsidePath().empty());
    EXPECT_EQ(p.GetString("00AnimalName"), "Fin h\xC3\xA4i");
    EXPECT_EQ(p.GetInt("0Level"), 4);
    p.SetString("1Name", "Bo");
  }
  SqlitePreferences p(path);
  EXPECT_EQ(p.GetString("00AnimalName"), "Fin h\xC3\xA4i");
  EXPECT_EQ(p.GetString("1Name"), "Bo");
}

INSTANTIATE_TEST_SUITE_P(SqlitePreferences, Utf16Store, ::testing::Values("UTF-16le", "UTF-16be"),
                         [](const auto& info) { return std::string(info.param).substr(6); });

// Reading only: the dump's way in. It never creates, moves or changes anything.
struct ReadOnlyCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  bool readable;
};

const ReadOnlyCase kReadOnly[] = {
    {"GoodStore", [](const std::string& path) { MakeStore(path); }, true},
    {"Garbage", [](const std::string& path) { testing::WriteBytes(path, std::string(5000, 'g')); }, false},
    {"MissingFolder", [](const std::string&) {}, false},
    {"Folder", [](const std::string& path) { std::filesystem::create_directories(path); }, false},
};

class ReadOnlyAccess : public ::testing::TestWithParam<ReadOnlyCase> {
 protected:
  TempDir dir_;
};

TEST_P(ReadOnlyAccess, ReadsWhatThereIsAndTouchesNothing) {
  const ReadOnlyCase& c = GetParam();
  const std::string path =
      dir_.File(std::string(c.name) == "MissingFolder" ? "no/such/saves.db" : "saves.db");
  c.make(path);
  auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_.Path()))
      names.push_back(e.path().string() + (e.is_regular_file() ? testing::ReadBytes(e.path()) : ""));
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = listing();
  ::testing::internal::CaptureStderr();
  {
    SqlitePreferences p(path, SqlitePreferences::Access::ReadOnly);
    EXPECT_EQ(p.Readable(), c.readable);
    EXPECT_EQ(p.OpenError().empty(), c.readable) << p.OpenError();
    if (c.readable) {
      EXPECT_EQ(p.GetInt("0Level"), 7);
    }
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(listing(), before);
}

INSTANTIATE_TEST_SUITE_P(SqlitePreferences, ReadOnlyAccess, ::testing::ValuesIn(kReadOnly),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::platform

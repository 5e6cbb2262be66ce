/*
 * Runs the built program as a child process and judges it by its exit status and its printed text.
 * Tests that need a store make one first with a short headless run in their own temporary folder.
 * The dump and refusal tests take a Listing before and after the command, so a changed byte or an
 * added or removed file fails them. Status 1 stands for a store that cannot be read, 2 for a
 * command line that is refused.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/prefs/temp_dir.h"

using tw::platform::testing::ReadBytes;
using tw::platform::testing::TempDir;
using tw::platform::testing::WriteBytes;

namespace {

struct Result {
  // The exit code, or -1 when popen failed or the process did not exit normally.
  int status;
  std::string output;
};

// Runs the built tidewild binary with arguments (no shell metacharacters in them).
Result RunTidewild(const std::string& args) {
  // TW_BINARY in the environment overrides the compiled-in path, so the same tests can run against
  // another build.
  const char* bin = std::getenv("TW_BINARY");
  if (!bin) bin = TW_BINARY_PATH;
  // popen captures only stdout; folding stderr into it lets the tests look for messages on either
  // stream.
  std::string command = std::string(bin) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string out;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
  // pclose returns a wait status, not an exit code: on Linux an exit with 2 arrives as 512, and
  // WEXITSTATUS turns it back into 2. The pipe is read to its end first, so the child cannot block
  // on a full one.
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(Tidewild, HeadlessRunPrintsItsReport) {
  Result r = RunTidewild("--headless --seconds 30 --prefs :memory:");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("== report =="), std::string::npos) << r.output;
  // 30 simulated seconds at 50 physics steps a second make 1500.
  EXPECT_NE(r.output.find("physics steps:          1500"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("simulated s per wall s:"), std::string::npos) << r.output;
}

TEST(Tidewild, BadOptionsExitWithStatusTwo) {
  Result r = RunTidewild("--frobnicate");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("unknown option"), std::string::npos);
  EXPECT_EQ(RunTidewild("--headless --minutes soon").status, 2);
  EXPECT_EQ(RunTidewild("--help").status, 0);
}

TEST(Tidewild, DumpPrefsListsTheStoreSortedByKey) {
  TempDir dir;
  const std::string path = dir.File("saves.db");
  ASSERT_EQ(RunTidewild("--headless --seconds 1 --slot 1 --prefs " + path).status, 0);
  Result r = RunTidewild("--dump-prefs --prefs " + path);
  EXPECT_EQ(r.status, 0) << r.output;
  // The tabs pin the layout of a row: key, type, value. In byte order digits come before capitals,
  // and "1Sa" before "1Se", which gives the order expected below.
  const size_t name = r.output.find("1SavedGameName\tstring\t");
  const size_t seen = r.output.find("1SeenInstructions\tint\t1\n");
  const size_t index = r.output.find("SavedGameIndex\tint\t1\n");
  EXPECT_NE(name, std::string::npos) << r.output;
  EXPECT_LT(name, seen) << r.output;
  EXPECT_LT(seen, index) << r.output;
}

// Every file under the folder with its bytes: what a run may not change.
std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  // Only regular files are read. Opening a FIFO here would wait for a writer that never comes, so
  // it is listed by its path alone.
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    names.push_back(e.path().string() + (e.is_regular_file() ? "=" + ReadBytes(e.path()) : ""));
  // Directory iteration has no fixed order; without sorting, two equal folders could compare as
  // different.
  std::sort(names.begin(), names.end());
  return names;
}

// The dump only reads: what it cannot read it says so (status 1) and leaves alone.
struct DumpCase {
  const char* name;
  const char* store;  // under the test's folder
  // Prepares the store before the dump; it does nothing where the case is about something absent.
  std::function<void(const std::string& path)> make;
};

TEST(Tidewild, DumpPrefsOnlyReads) {
  const DumpCase cases[] = {
      {"corrupt file", "saves.db", [](const std::string& p) { WriteBytes(p, std::string(4096, 'g')); }},
      {"missing folder", "no/such/saves.db", [](const std::string&) {}},
      {"missing file", "saves.db", [](const std::string&) {}},
  };
  for (const DumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File(c.store);
    c.make(path);
    const std::vector<std::string> before = Listing(dir.Path());
    const Result r = RunTidewild("--dump-prefs --prefs " + path);
    EXPECT_EQ(r.status, 1) << r.output;
    // Exactly one newline: a single message, with no rows of a dump around it.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find("cannot read"), std::string::npos) << r.output;
    // For the two missing cases this shows that the dump created neither the file nor its folders;
    // a plain sqlite3_open would create the file.
    EXPECT_EQ(Listing(dir.Path()), before);
  }
}

TEST(Tidewild, DumpPrefsShowsAStoreHeldByAnotherProgram) {
  TempDir dir;
  const std::string path = dir.File("saves.db");
  ASSERT_EQ(RunTidewild("--headless --seconds 1 --prefs " + path).status, 0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Exclusive locking mode keeps the lock after COMMIT, and the second BEGIN EXCLUSIVE leaves a
  // transaction open, so the store stays held while the dump runs. The DELETE matches no row and
  // leaves the saves as they were.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs "
                         "WHERE 0; COMMIT; BEGIN EXCLUSIVE;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const Result r = RunTidewild("--dump-prefs --prefs " + path);
  // Closing releases the lock, so it has to wait until the dump has finished.
  sqlite3_close(other);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("0SavedGameName\tstring\t"), std::string::npos) << r.output;
}

// Files that would hang the game or destroy the saves are refused before anything is opened.
struct FileCase {
  const char* name;
  // Returns the arguments to run. It may also create a FIFO in dir, so it must be called before
  // the first Listing is taken.
  std::function<std::string(const std::string& dir, const std::string& store)> args;
};

TEST(Tidewild, RefusesFilesThatWouldHangOrDestroyTheSaves) {
  const FileCase cases[] = {
      {"report over the store",
       [](const std::string&, const std::string& store) {
         return "--headless --seconds 1 --prefs " + store + " --report-json " + store;
       }},
      {"report over the store's log",
       [](const std::string&, const std::string& store) {
         // SQLite keeps its write-ahead log beside the database under the same name plus "-wal".
         return "--headless --seconds 1 --prefs " + store + " --report-json " + store + "-wal";
       }},
      {"report over the store by another name",
       [](const std::string& dir, const std::string&) {
         // Both paths come down to dir/saves.db once "./" and "x/.." are dropped, but comparing
         // the two strings as written would not show it.
         return "--headless --seconds 1 --prefs " + dir + "/saves.db --report-json " + dir +
                "/./x/../saves.db";
       }},
      {"report into a FIFO",
       [](const std::string& dir, const std::string& store) {
         // Opening a FIFO for writing normally blocks until something reads from it, so an
         // unrefused run could hang here.
         mkfifo((dir + "/fifo").c_str(), 0600);
         return "--headless --seconds 1 --prefs " + store + " --report-json " + dir + "/fifo";
       }},
      {"store in a FIFO",
       [](const std::string& dir, const std::string&) {
         mkfifo((dir + "/fifo").c_str(), 0600);
         return "--headless --seconds 1 --prefs " + dir + "/fifo";
       }},
      {"dump of a FIFO",
       [](const std::string& dir, const std::string&) {
         mkfifo((dir + "/fifo").c_str(), 0600);
         return "--dump-prefs --prefs " + dir + "/fifo";
       }},
      {"store in a device",
       [](const std::string&, const std::string&) {
         return std::string("--headless --seconds 1 --prefs /dev/null");
       }},
      {"store in a folder",
       [](const std::string& dir, const std::string&) { return "--headless --seconds 1 --prefs " + dir; }},
  };
  // SQLite names a rollback journal after the store plus "-journal". One that was there beforehand
  // is not this test's doing, so the last check is made only if there was none.
  const bool nullJournal = std::filesystem::exists("/dev/null-journal");
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string store = dir.File("saves.db");
    // A real store has to exist first, so that there are saves to lose.
    ASSERT_EQ(RunTidewild("--headless --seconds 1 --prefs " + store).status, 0);
    const std::string args = c.args(dir.Path(), store);
    const std::vector<std::string> before = Listing(dir.Path());
    const Result r = RunTidewild(args);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_EQ(Listing(dir.Path()), before);
  }
  if (!nullJournal) EXPECT_FALSE(std::filesystem::exists("/dev/null-journal"));
}

TEST(Tidewild, WithoutADisplayItSuggestsHeadless) {
  const char* bin = std::getenv("TW_BINARY");
  if (!bin) bin = TW_BINARY_PATH;
  // The variables must be removed ahead of the binary's name, which RunTidewild cannot do. Only
  // the child loses them, so the test also works on a desktop running X11 or Wayland.
  FILE* pipe = popen(("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(bin) + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
  int status = pclose(pipe);
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

}  // namespace

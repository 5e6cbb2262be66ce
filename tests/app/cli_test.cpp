/*
 * Runs the built game binary as a child process and checks what a user at a terminal would get:
 * the exit status and the printed text. Each case reads the pipe to its end and only then collects
 * the status. The dump case depends on the order of its three runs, since they share one store
 * file that has to be absent at first.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Result {
  int status;
  std::string output;
};

// Runs the built tidewild binary with arguments (no shell metacharacters in them).
Result RunTidewild(const std::string& args) {
  const char* bin = std::getenv("TW_BINARY");
  // The environment variable wins over the path compiled in, so the same tests can be pointed at
  // another build.
  if (!bin) bin = TW_BINARY_PATH;
  std::string command = std::string(bin) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string out;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
  int status = pclose(pipe);
  // A child that did not exit normally gives -1, which matches none of the statuses expected
  // below.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(Tidewild, HeadlessRunPrintsItsReport) {
  Result r = RunTidewild("--headless --seconds 30 --prefs :memory:");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("== report =="), std::string::npos) << r.output;
  // 30 seconds at 50 physics steps a second make 1500.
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
  std::string path = testing::TempDir() + "tidewild_cli_dump.db";
  // A file left by an earlier run would make the first dump non-empty.
  std::remove(path.c_str());
  Result r = RunTidewild("--dump-prefs --prefs " + path);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "");
  ASSERT_EQ(RunTidewild("--headless --seconds 1 --slot 1 --prefs " + path).status, 0);
  r = RunTidewild("--dump-prefs --prefs " + path);
  EXPECT_EQ(r.status, 0) << r.output;
  const size_t name = r.output.find("1SavedGameName\tstring\t");
  // Digits sort before letters and "Sa" before "Se", hence name, seen, index.
  const size_t seen = r.output.find("1SeenInstructions\tint\t1\n");
  const size_t index = r.output.find("SavedGameIndex\tint\t1\n");
  EXPECT_NE(name, std::string::npos) << r.output;
  EXPECT_LT(name, seen) << r.output;
  EXPECT_LT(seen, index) << r.output;
}

TEST(Tidewild, WithoutADisplayItSuggestsHeadless) {
  const char* bin = std::getenv("TW_BINARY");
  if (!bin) bin = TW_BINARY_PATH;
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

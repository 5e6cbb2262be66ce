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
  if (!bin) bin = TW_BINARY_PATH;
  std::string command = std::string(bin) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string out;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(Tidewild, HeadlessRunPrintsItsReport) {
  Result r = RunTidewild("--headless --seconds 30 --prefs :memory:");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("== report =="), std::string::npos) << r.output;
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

TEST(Tidewild, DumpPrefsListsTheStore) {
  std::string path = testing::TempDir() + "tidewild_cli_dump.db";
  std::remove(path.c_str());
  Result r = RunTidewild("--dump-prefs --prefs " + path);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "");
}

}  // namespace

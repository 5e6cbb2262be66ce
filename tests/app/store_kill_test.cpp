// The headless game, killed with SIGKILL while it plays, leaves a save store that opens cleanly
// and holds every write the game reported as kept (--trace-writes) before it died.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/sqlite_preferences.h"
#include "platform/prefs/temp_dir.h"

namespace tw::app {
namespace {

using platform::PrefValue;
using Store = std::map<std::string, PrefValue>;
using Clock = std::chrono::steady_clock;

std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    if (c == 't') {
      out += '\t';
    } else if (c == 'n') {
      out += '\n';
    } else if (c == 'r') {
      out += '\r';
    } else if (c == 'x' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    parts.push_back(line.substr(start, tab - start));
  }
  parts.push_back(line.substr(start));
  return parts;
}

std::optional<PrefValue> ParseValue(const std::string& type, const std::string& text) {
  if (type == "int") return std::stoi(text);
  if (type == "string") return Unescape(text);
  if (type != "float") return std::nullopt;
  if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
  float f = 0.0f;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return f;
}

bool Same(const std::optional<PrefValue>& a, const std::optional<PrefValue>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (a->index() != b->index()) return false;
  if (const float* f = std::get_if<float>(&*a)) {
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(*b));
  }
  return *a == *b;
}

std::string Show(const std::optional<PrefValue>& v) {
  if (!v) return "(absent)";
  if (const int* i = std::get_if<int>(&*v)) return "int " + std::to_string(*i);
  if (const float* f = std::get_if<float>(&*v)) return "float " + std::to_string(*f);
  return "string '" + std::get<std::string>(*v) + "'";
}

// One store operation of the trace: a write (value set), a delete (key only) or a delete-all.
struct Op {
  bool all = false;
  std::string key;
  std::optional<PrefValue> value;

  void ApplyTo(Store& store) const {
    if (all) {
      store.clear();
    } else if (value) {
      store[key] = *value;
    } else {
      store.erase(key);
    }
  }
};

// Reads the game's trace: completed operations land in `kept`, the one begun and not reported
// done is `pending`.
class TraceReader {
 public:
  explicit TraceReader(Store& kept) : kept_(kept) {}

  void Feed(const char* data, size_t n) {
    buffer_.append(data, n);
    for (size_t nl; (nl = buffer_.find('\n')) != std::string::npos;) {
      Line(buffer_.substr(0, nl));
      buffer_.erase(0, nl + 1);
    }
  }

  const std::optional<Op>& Pending() const { return pending_; }
  int Completed() const { return completed_; }
  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  void Line(const std::string& line) {
    const std::vector<std::string> f = SplitTabs(line);
    const std::string& verb = f[0];
    const bool begin = verb == "writing" || verb == "deleting" || verb == "deleting-all";
    const bool end = verb == "written" || verb == "deleted" || verb == "deleted-all";
    if (!begin && !end) return;  // progress lines
    Op op;
    if (verb == "writing" || verb == "written") {
      if (f.size() != 4) return Fault("malformed: " + line);
      op.key = Unescape(f[1]);
      op.value = ParseValue(f[2], f[3]);
      if (!op.value) return Fault("bad value: " + line);
    } else if (verb == "deleting" || verb == "deleted") {
      if (f.size() != 2) return Fault("malformed: " + line);
      op.key = Unescape(f[1]);
    } else {
      op.all = true;
    }
    if (begin) {
      if (pending_) return Fault("begun twice: " + line);
      pending_ = op;
      return;
    }
    if (!pending_ || pending_->all != op.all || pending_->key != op.key || !Same(pending_->value, op.value)) {
      return Fault("done without its start: " + line);
    }
    op.ApplyTo(kept_);
    pending_.reset();
    ++completed_;
  }
  void Fault(std::string what) { faults_.push_back(std::move(what)); }

  Store& kept_;
  std::string buffer_;
  std::optional<Op> pending_;
  int completed_ = 0;
  std::vector<std::string> faults_;
};

std::optional<PrefValue> At(const Store& store, const std::string& key) {
  auto it = store.find(key);
  return it == store.end() ? std::nullopt : std::optional<PrefValue>(it->second);
}

std::set<std::string> KeysOf(std::initializer_list<const Store*> stores) {
  std::set<std::string> keys;
  for (const Store* s : stores) {
    for (const auto& entry : *s) keys.insert(entry.first);
  }
  return keys;
}

// Bitwise for floats: a NaN written is a NaN kept.
bool SameStore(const Store& a, const Store& b) {
  for (const std::string& key : KeysOf({&a, &b})) {
    if (!Same(At(a, key), At(b, key))) return false;
  }
  return true;
}

Store ReadStore(const platform::SqlitePreferences& prefs) {
  Store out;
  for (const platform::PrefEntry& e : prefs.Entries()) out[e.key] = e.value;
  return out;
}

// When the kill comes: after a count of reported writes (log-uniform, so that bursts are hit
// early and late), or at a wall delay from the start (before, during or after the start-up writes).
struct KillPlan {
  bool counted;
  int writes;
  double delay;
};

class GameProcess {
 public:
  GameProcess(const std::string& prefsPath, uint64_t seed, int slot, const std::string& errPath) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) dup2(err, STDERR_FILENO);
      close(fds[0]);
      close(fds[1]);
      const std::string seedText = std::to_string(seed);
      const std::string slotText = std::to_string(slot);
      execl(TW_BINARY_PATH, TW_BINARY_PATH, "--headless", "--seconds", "100000", "--seed", seedText.c_str(),
            "--slot", slotText.c_str(), "--prefs", prefsPath.c_str(), "--trace-writes", "--autopilot",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~GameProcess() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  bool Started() const { return pid_ > 0 && out_ >= 0; }

  // Reads what arrives within timeoutMs; false at the end of the output.
  bool Read(TraceReader& trace, int timeoutMs) {
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return true;
    char buf[65536];
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    trace.Feed(buf, static_cast<size_t>(n));
    return true;
  }

  // Kills the game, reads everything it wrote before dying and tells how it ended.
  int KillAndDrain(TraceReader& trace) {
    kill(pid_, SIGKILL);
    while (Read(trace, 5000)) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool reaped_ = false;
};

class StoreKill : public ::testing::TestWithParam<uint64_t> {
 protected:
  platform::testing::TempDir dir_;
};

TEST_P(StoreKill, EveryReportedWriteSurvivesAKilledGame) {
  // Each run plays the next slot on the same file, as a player coming back after a crash would.
  constexpr int kKills = 5;
  const std::string path = dir_.File("saves.db");
  const std::string errPath = dir_.File("stderr.txt");
  std::mt19937_64 rng(GetParam());
  Store expected;  // what the store holds before each run: empty, then what the last check found
  int reported = 0;
  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run) + " of seed " + std::to_string(GetParam()));
    const KillPlan plan{run % 2 == 0,
                        static_cast<int>(std::exp(std::uniform_real_distribution<double>(0.0, 2.5)(rng))),
                        std::uniform_real_distribution<double>(0.0, 8.0)(rng)};
    Store kept = expected;
    TraceReader trace(kept);
    GameProcess game(path, GetParam() * 100 + static_cast<uint64_t>(run), run % 5, errPath);
    ASSERT_TRUE(game.Started());

    // The autopilot's writes come every few seconds (kills, experience, levels): a counted kill
    // waits for them, up to ten seconds.
    const Clock::time_point start = Clock::now();
    int seen = 0;
    bool open = true;
    while (open) {
      open = game.Read(trace, 5);
      seen = trace.Completed();
      const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
      if (plan.counted ? seen >= plan.writes || elapsed >= 10.0 : elapsed >= plan.delay) break;
    }
    ASSERT_TRUE(open) << "the game ended by itself after " << seen << " writes:\n"
                      << platform::testing::ReadBytes(errPath);
    const int status = game.KillAndDrain(trace);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    for (const std::string& fault : trace.Faults()) ADD_FAILURE() << "trace: " << fault;
    reported += trace.Completed();

    platform::SqlitePreferences reopened(path);
    ASSERT_TRUE(reopened.MovedAsidePath().empty()) << "the store was refused after the kill";
    ASSERT_FALSE(reopened.InMemoryFallback()) << "the store could not be reopened";
    const Store found = ReadStore(reopened);

    // Exactly what the game reported, but for the one operation under way at the kill, which
    // may or may not have landed.
    Store withPending = kept;
    if (trace.Pending()) trace.Pending()->ApplyTo(withPending);
    const bool matchesKept = SameStore(found, kept);
    const bool matchesPending = SameStore(found, withPending);
    if (!matchesKept && !matchesPending) {
      for (const std::string& key : KeysOf({&found, &kept})) {
        if (!Same(At(found, key), At(kept, key))) {
          ADD_FAILURE() << key << ": reported " << Show(At(kept, key)) << ", found " << Show(At(found, key));
        }
      }
    }
    std::printf("[ kill %d ] %s, after %d reported writes: %zu keys, %s\n", run,
                plan.counted ? ("at write " + std::to_string(plan.writes) + " or 10 s").c_str()
                             : ("at " + std::to_string(plan.delay) + " s").c_str(),
                trace.Completed(), found.size(),
                matchesKept      ? "as reported"
                : matchesPending ? "as reported plus the write under way"
                                 : "NOT as reported");
    expected = found;
  }
  EXPECT_GT(reported, 0) << "every kill landed before the first write";
}

INSTANTIATE_TEST_SUITE_P(HeadlessGame, StoreKill, ::testing::Values(11u, 12u, 13u));

}  // namespace
}  // namespace tw::app

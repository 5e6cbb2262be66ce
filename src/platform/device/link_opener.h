#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::platform {

// Opens store and web links with the system. Only the schemes the game uses pass ("market:",
// "https:"); the link goes to xdg-open as one argument of an argument vector, never through a
// shell. Headless, links are recorded instead of opened.
class LinkOpener {
 public:
  enum class Result { Opened, Recorded, Refused, Failed };
  // Starts a program from an argument vector; false when it could not be started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  // The program that hands a link to the desktop's browser or store.
  static const char* const kSystemOpener;

  explicit LinkOpener(bool headless);

  Result Open(std::string_view url);
  static bool IsAllowed(std::string_view url);

  const std::vector<std::string>& Recorded() const { return recorded_; }  // headless opens
  const std::vector<std::string>& Refused() const { return refused_; }
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

  // fork/exec of argv[0] (searched on PATH) in a detached grandchild, so no child is left to
  // reap and the caller never waits for the program. False when the program could not start.
  static bool SpawnDetached(const std::vector<std::string>& argv);

 private:
  bool headless_;
  Launcher launcher_;
  std::vector<std::string> recorded_;
  std::vector<std::string> refused_;
};

}  // namespace tw::platform

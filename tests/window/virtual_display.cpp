/*
 * Runs an Xvfb process for tests that need an X display, and looks programs up on the search path.
 * Start spawns the server and blocks on a pipe until it writes its display number, which becomes
 * the name. The destructor ends and reaps the process.
 */
#include "window/virtual_display.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

extern char** environ;

namespace tw::window::testing {

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool VirtualDisplay::Start(std::string& error) {
  int fds[2];
  if (pipe(fds) != 0) {
    error = "no pipe";
    return false;
  }
  const std::string fd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                        "1280x720x24", "-nolisten",  "tcp",      nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end still open, the read loop would never see end of file if Xvfb quit
  // without writing.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    pid_ = -1;
    error = "Xvfb did not start";
    return false;
  }
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // pid_ stays set on this path, so the destructor still stops and reaps the child.
  if (number.empty()) {
    error = "Xvfb named no display";
    return false;
  }
  display_ = ":" + number;
  return true;
}

VirtualDisplay::~VirtualDisplay() {
  // kill with -1 would signal every process this user may signal, hence the guard.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

}  // namespace tw::window::testing

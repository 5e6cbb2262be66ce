#include "platform/device/link_opener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tw::platform {
namespace {

bool StartsWithScheme(std::string_view url, std::string_view scheme) {
  if (url.size() <= scheme.size()) return false;  // a scheme alone opens nothing
  for (size_t i = 0; i < scheme.size(); ++i) {
    char c = url[i];
    // Only the link is lowered, so scheme must be given in lower case; "HTTPS:" then matches
    // "https:".
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != scheme[i]) return false;
  }
  return true;
}

// The next code point of valid UTF-8 at text[i] (i moves past it), or -1 for bytes that are not
// (a stray or missing continuation, an overlong form, a surrogate, beyond U+10FFFF).
long NextCodePoint(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  long cp = 0;
  long least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, cp = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, cp = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return -1;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return -1;
    const auto c = static_cast<unsigned char>(text[i++]);
    if ((c & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return cp;
}

// Characters with no place in a link: controls (C0, DEL, C1), and those that turn text around
// or break lines, which make a link read as something other than what it opens.
bool IsHidden(long cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

const char* const LinkOpener::kSystemOpener = "/usr/bin/xdg-open";

LinkOpener::LinkOpener(bool headless) : headless_(headless) {
  launcher_ = [](const std::vector<std::string>& argv) { return SpawnDetached(argv); };
}

bool LinkOpener::IsAllowed(std::string_view url) {
  if (!StartsWithScheme(url, "market:") && !StartsWithScheme(url, "https:")) return false;
  for (size_t i = 0; i < url.size();) {
    const long cp = NextCodePoint(url, i);
    if (cp < 0 || IsHidden(cp)) return false;
  }
  return true;
}

LinkOpener::Result LinkOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    refused_.emplace_back(url);
    std::fprintf(stderr, "link refused: only market: and https: links are opened\n");
    return Result::Refused;
  }
  if (headless_) {
    recorded_.emplace_back(url);
    return Result::Recorded;
  }
  // By its full path: a program of that name earlier in PATH is not run instead.
  return launcher_({kSystemOpener, std::string(url)}) ? Result::Opened : Result::Failed;
}

bool LinkOpener::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // Everything the children touch is prepared before fork.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // execvp needs a null pointer after the last argument.
  args.push_back(nullptr);
  int report[2];  // the grandchild writes errno here if exec fails; a successful exec closes it
  if (pipe2(report, O_CLOEXEC) != 0) return false;

  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    // The second fork lets the child exit at once and be reaped below, while the orphaned
    // grandchild is left to the system.
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      const int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
      }
      execvp(args[0], args.data());
      const int error = errno;
      ssize_t ignored = write(report[1], &error, sizeof error);
      (void)ignored;
      // _exit skips the exit handlers and stream buffers inherited from the parent.
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  // The parent's own write end must be closed, or the read below would never reach end of file.
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t n;
  while ((n = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  const bool childOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // Zero bytes means exec closed the pipe. A failed second fork also gives zero, which is why the
  // child's status counts too.
  return childOk && n == 0;
}

}  // namespace tw::platform

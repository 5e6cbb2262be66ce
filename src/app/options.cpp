/*
 * Turns the argument list into an Options value or a one-line error. ParseOptions first walks the
 * arguments, checking each value on its own and noting which options were given, then tests the
 * combinations and settles the mode. Since the combinations are tested after the walk, the order
 * of the options does not change whether they fit together. The number parsers are strict: a value
 * must be used up to its last character.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>

namespace tw::app {
namespace {

// Requiring ptr to reach the end refuses trailing text such as "12s". from_chars also accepts
// "inf" and "nan", which the isfinite test turns away. It skips no leading spaces and takes no
// plus sign, and it ignores the locale, so the decimal mark is always a point.
bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// For an unsigned type from_chars knows no minus sign, so "-1" fails instead of wrapping to a huge
// number. A value too large for 64 bits fails through ec.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// "WxH" with both sides from 64 to 16384 pixels.
bool ParseSize(const std::string& text, int& w, int& h) {
  // Splits at the first x, so "1280x720x2" leaves "720x2" as the height, which ParseUnsigned
  // refuses. The outputs are written only once both sides are good, so a refused size leaves the
  // defaults alone.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  uint64_t a = 0;
  uint64_t b = 0;
  if (!ParseUnsigned(text.substr(0, x), a) || !ParseUnsigned(text.substr(x + 1), b)) return false;
  if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// Frames longer than this would need more physics steps than one frame takes (eight of 0.02 s),
// and the game would drop the rest.
constexpr double kMinFrameRate = 6.25;
constexpr double kMaxFrameRate = 1000.0;

}  // namespace

// The ranges here are plain text. A limit changed in ParseOptions or in the constants above must
// be changed here too, and in the matching error message.
std::string HelpText() {
  return "usage: tidewild [options]\n"
         "\n"
         "Without options, opens the game window.\n"
         "\n"
         "  --headless            run without a window, with a fixed frame rate, and print a report\n"
         "  --seconds N           run N seconds of game time (the window then closes and prints\n"
         "                        its frame rate)\n"
         "  --minutes N           run N minutes of game time\n"
         "  --seed S              seed of the game's random source (default 1)\n"
         "  --slot K              play save slot K (0 to 4), as loading it from the menu would\n"
         "  --prefs PATH          the save store to use (default: $XDG_DATA_HOME/tidewild/saves.db);\n"
         "                        :memory: keeps nothing\n"
         "  --trace-writes        print a line on stdout before and after every write to the store\n"
         "                        (\"written<TAB>key<TAB>type<TAB>value\" once it is kept)\n"
         "  --frame-rate F        headless or --screenshot: frames per second of game time\n"
         "                        (default 60, from 6.25 to 1000)\n"
         "  --autopilot           a scripted player plays: it swims, hunts, eats and flees through\n"
         "                        the move stick and the HUD buttons, as a player's touches would\n"
         "  --check-invariants    headless: check the game's invariants after every physics step;\n"
         "                        the first break is printed with the seed and step (exit status 3)\n"
         "  --report-json FILE    headless: also write the final report to FILE as JSON\n"
         "  --window WxH          size of the game window in pixels (default 1280x720)\n"
         "  --fullscreen          play full screen\n"
         "  --mute                play without sound\n"
         "  --screenshot FILE     run --seconds N of the game at the frame rate in a hidden window,\n"
         "                        then write its last picture to FILE (PNG) and exit\n"
         "  --dump-prefs          print every stored key with its type and value, sorted by key\n"
         "  --help                print this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  bool headless = false;
  bool dump = false;
  std::set<std::string> given;
  // The result carries whatever options were read before the failure, so a caller must look at
  // error first.
  auto fail = [&](const std::string& message) {
    r.error = message;
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A second value of the same option would silently win over the first.
    if (a != "--help" && a != "-h" && !given.insert(a).second) return fail(a + " is given twice");
    // Moves i past the value so the loop does not read it as an option. The next argument is taken
    // whatever it looks like: in "--seconds --mute" the number parser gets "--mute" and fails.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    // Help ends the walk at once, so later arguments and the combination tests are not looked at.
    // A mistake before it is still reported.
    if (a == "--help" || a == "-h") {
      o.mode = Mode::Help;
      return r;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--dump-prefs") {
      dump = true;
    } else if (a == "--seconds" || a == "--minutes") {
      double n = 0.0;
      if (!value(v) || !ParseNumber(v, n) || n < 0.0 || n > 1e7) {
        return fail(a + " needs a number of " + a.substr(2) + " from 0 to 10000000");
      }
      // The same option twice was already refused above, so this catches one of each.
      if (o.durationGiven) return fail("give only one of --seconds and --minutes");
      // The limit applies to the number as typed, before the conversion: 90 minutes become 5400
      // seconds.
      o.gameSeconds = a == "--minutes" ? n * 60.0 : n;
      o.durationGiven = true;
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v) || !ParseUnsigned(v, s))
        return fail("--seed needs a whole number from 0 to 18446744073709551615");
      o.seed = s;
    } else if (a == "--slot") {
      uint64_t s = 0;
      // The range is tested on the 64-bit value, before the cast to int could cut it down.
      if (!value(v) || !ParseUnsigned(v, s) || s > 4) return fail("--slot needs a save slot from 0 to 4");
      o.slot = static_cast<int>(s);
    } else if (a == "--prefs") {
      if (!value(v) || v.empty()) return fail("--prefs needs a path");
      o.prefsPath = v;
    } else if (a == "--trace-writes") {
      o.traceWrites = true;
    } else if (a == "--window") {
      if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight)) {
        return fail("--window needs a size WxH, each side from 64 to 16384 pixels");
      }
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--check-invariants") {
      o.checkInvariants = true;
    } else if (a == "--report-json") {
      if (!value(v) || v.empty()) return fail("--report-json needs a file name");
      o.reportJsonPath = v;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      o.screenshotPath = v;
    } else if (a == "--frame-rate") {
      double f = 0.0;
      if (!value(v) || !ParseNumber(v, f) || f < kMinFrameRate || f > kMaxFrameRate) {
        return fail("--frame-rate needs a number of frames per second from 6.25 to 1000");
      }
      o.frameRate = static_cast<float>(f);
    } else {
      return fail("unknown option '" + a + "' (see --help)");
    }
  }
  // From here on the tests concern combinations. The earlier ones matter to the later: once past
  // these two, at most one of headless, dump and shot is set.
  if (headless && dump) return fail("--dump-prefs and --headless do not go together");
  const bool shot = !o.screenshotPath.empty();
  if (shot && (headless || dump))
    return fail("--screenshot needs the window: drop --headless and --dump-prefs");
  if (dump) {
    // The dump only reads the store: every other option would do nothing.
    for (const std::string& g : given) {
      if (g != "--dump-prefs" && g != "--prefs") return fail("--dump-prefs takes only --prefs, not " + g);
    }
    o.mode = Mode::DumpPrefs;
  } else if (headless) {
    // A headless run has no window to close, so it needs a length.
    if (!o.durationGiven) return fail("--headless needs --seconds N or --minutes N");
    for (const char* windowOnly : {"--window", "--fullscreen", "--mute"}) {
      if (given.count(windowOnly))
        return fail(std::string(windowOnly) + " needs the window: drop --headless");
    }
    o.mode = Mode::Headless;
  } else if (o.checkInvariants || !o.reportJsonPath.empty()) {
    return fail("--check-invariants and --report-json need --headless");
  } else if (shot) {
    // The mode stays Window, because the picture comes from a hidden one.
    if (!o.durationGiven) return fail("--screenshot needs --seconds N or --minutes N");
  } else if (given.count("--frame-rate")) {
    // Reached only for a plain window, where the duration stays optional.
    return fail("--frame-rate needs --headless or --screenshot (the window keeps the screen's pace)");
  }
  return r;
}

}  // namespace tw::app

/*
 * Prints preferences as tab-separated lines, escaping keys and strings so that the separators stay
 * unambiguous.
 */
#include "platform/prefs/prefs_dump.h"

#include <charconv>
#include <string>
#include <string_view>

namespace tw::platform {
namespace {

void WriteEscaped(std::ostream& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\t':
        out << "\\t";
        break;
      case '\n':
        out << "\\n";
        break;
      case '\r':
        out << "\\r";
        break;
      // Without this, a real tab and a backslash followed by t would both come out as \t.
      case '\\':
        out << "\\\\";
        break;
      default:
        out << c;
    }
  }
}

}  // namespace

void WritePrefsDump(const Preferences& prefs, std::ostream& out) {
  for (const PrefEntry& entry : prefs.Entries()) {
    WriteEscaped(out, entry.key);
    out << '\t' << PrefTypeName(entry.Type()) << '\t';
    if (const int* i = std::get_if<int>(&entry.value)) {
      out << *i;
    } else if (const float* f = std::get_if<float>(&entry.value)) {
      char buf[32];
      // to_chars ignores the locale and writes no terminating zero, so the text is bounded by end.
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *f);
      out << std::string_view(buf, ec == std::errc() ? end - buf : 0);
    } else {
      WriteEscaped(out, std::get<std::string>(entry.value));
    }
    out << '\n';
  }
}

}  // namespace tw::platform

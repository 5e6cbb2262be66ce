/*
 * Prints a preferences store as text: the writer walks the entries in the order the store gives
 * and passes keys and string values through the escaper, so raw tabs and newlines are only
 * separators.
 */
#include "platform/prefs/prefs_dump.h"

#include <charconv>
#include <string>
#include <string_view>

namespace tw::platform {

std::string EscapeControlBytes(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xc3 is negative and would pass the test below
    // 0x20.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (u < 0x20 || u == 0x7f) {
      // Two digits, high half first: 0x1b becomes \x1b.
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

void WritePrefsDump(const Preferences& prefs, std::ostream& out) {
  for (const PrefEntry& entry : prefs.Entries()) {
    out << EscapeControlBytes(entry.key);
    out << '\t' << PrefTypeName(entry.Type()) << '\t';
    if (const int* i = std::get_if<int>(&entry.value)) {
      out << *i;
    } else if (const float* f = std::get_if<float>(&entry.value)) {
      char buf[32];
      // to_chars ignores the locale and writes no terminating NUL, so the length comes from end.
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *f);
      out << std::string_view(buf, ec == std::errc() ? end - buf : 0);
    } else {
      out << EscapeControlBytes(std::get<std::string>(entry.value));
    }
    out << '\n';
  }
}

}  // namespace tw::platform

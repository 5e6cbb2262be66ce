#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "platform/prefs/preferences.h"

namespace tw::platform {

// Writes every entry as "key<TAB>type<TAB>value", one per line, sorted by key. Floats are
// written in their shortest form that reads back to the same value. Keys and strings are
// written escaped (EscapeControlBytes) so each entry stays one line.
void WritePrefsDump(const Preferences& prefs, std::ostream& out);

// Stored text made safe to print: tab, line breaks and backslash as \t, \n, \r and \\, every
// other control byte (a NUL, the start of a terminal's escape sequence) as \xHH. Other bytes,
// UTF-8 included, stay as they are.
std::string EscapeControlBytes(std::string_view text);

}  // namespace tw::platform

#pragma once

#include <ostream>

#include "platform/prefs/preferences.h"

namespace tw::platform {

// Writes every entry as "key<TAB>type<TAB>value", one per line, sorted by key. Floats are
// written in their shortest form that reads back to the same value. Tabs, line breaks and
// backslashes in keys and strings are written as \t, \n, \r and \\ so each entry stays one line.
void WritePrefsDump(const Preferences& prefs, std::ostream& out);

}  // namespace tw::platform

#pragma once

#include <string>

namespace tw::platform {

// Where the saves live: $XDG_DATA_HOME/tidewild/saves.db, else ~/.local/share/tidewild/saves.db.
std::string DefaultPrefsPath();

// The same from given values of XDG_DATA_HOME and HOME (null or empty for unset). A relative
// XDG_DATA_HOME is ignored, as the XDG rules ask. With neither, the path is relative to the
// working directory.
std::string DefaultPrefsPath(const char* xdgDataHome, const char* home);

}  // namespace tw::platform

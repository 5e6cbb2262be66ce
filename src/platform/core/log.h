#pragma once

#include <functional>
#include <string_view>

namespace tw::platform {

// The game's few debug lines go through here; tests swap the sink to read them.
using LogSink = std::function<void(std::string_view line)>;

void LogDebug(std::string_view line);
// Returns the previous sink; an empty sink restores the default (standard error).
LogSink SetLogSink(LogSink sink);

}  // namespace tw::platform

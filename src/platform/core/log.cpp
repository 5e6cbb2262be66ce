/*
 * Sends debug lines to one replaceable sink, or to standard error when none is set.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <string>

namespace tw::platform {
namespace {

// Built on first use, so logging works even during static initialisation.
LogSink& Sink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void LogDebug(std::string_view line) {
  if (Sink()) {
    Sink()(line);
  } else {
    // The precision bounds the print, as a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
}

LogSink SetLogSink(LogSink sink) {
  LogSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace tw::platform

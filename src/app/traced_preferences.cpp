/*
 * Wraps a SQLite preference store and prints lines around the changes made through it, while reads
 * pass straight through. A change takes one path: announce it, call the store, then ask the store
 * where the change went and report that. Changes the store keeps later come in through its
 * callback and use the same verbs, so a reader of the output handles both alike.
 */
#include "app/traced_preferences.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/prefs/prefs_dump.h"

namespace tw::app {

TracedPreferences::TracedPreferences(std::unique_ptr<platform::SqlitePreferences> store, std::FILE* out)
    : store_(std::move(store)), out_(out) {
  store_->SetOnKept([this](const platform::PrefChange& c) {
    switch (c.kind) {
      case platform::PrefChange::Kind::Set:
        Line("written", Escape(c.key) + '\t' + FormatValue(c.value));
        break;
      case platform::PrefChange::Kind::Delete:
        Line("deleted", Escape(c.key));
        break;
      case platform::PrefChange::Kind::DeleteAll:
        Line("deleted-all", "");
        break;
    }
  });
}

TracedPreferences::~TracedPreferences() {
  // The last tries of waiting changes are still told.
  store_->FinishPendingWrites();
  // The callback holds this object, and store_ is destroyed only after this body has run, so it is
  // cleared here. Clearing it before the pending writes are finished would lose their lines.
  store_->SetOnKept(nullptr);
}

std::string TracedPreferences::Escape(std::string_view text) { return platform::EscapeControlBytes(text); }

std::string TracedPreferences::FormatValue(const platform::PrefValue& value) {
  std::string out(platform::PrefTypeName(platform::TypeOf(value)));
  out += '\t';
  if (const int* i = std::get_if<int>(&value)) {
    out += std::to_string(*i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // Handled apart so that a NaN has one spelling, whatever its sign.
    if (std::isnan(*f)) {
      out += "nan";
    } else {
      char buf[32];
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *f);
      out.append(buf, ec == std::errc() ? end : buf);
    }
  } else {
    out += Escape(std::get<std::string>(value));
  }
  return out;
}

void TracedPreferences::Line(std::string_view verb, std::string_view rest) {
  std::string line(verb);
  if (!rest.empty()) {
    line += '\t';
    line += rest;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), out_);
  // A line left in the stdio buffer would be lost if the process died during the write it
  // announces.
  std::fflush(out_);
}

void TracedPreferences::Done(std::string_view verb, std::string_view rest) {
  // This tells of the latest write only, so Done must run right after the store call it reports.
  switch (store_->LastWrite()) {
    case platform::SqlitePreferences::WriteState::Kept:
      Line(verb, rest);
      break;
    case platform::SqlitePreferences::WriteState::Queued:
      Line("queued", "");
      break;
    case platform::SqlitePreferences::WriteState::NotKept:
      break;
  }
}

template <class Write>
void TracedPreferences::Traced(std::string_view key, const platform::PrefValue& value, Write write) {
  // Read once, before the write, so that both lines go by the same answer.
  const bool keeping = store_->KeepsWrites();
  const std::string rest = Escape(key) + '\t' + FormatValue(value);
  if (keeping) Line("writing", rest);
  write();
  if (keeping) Done("written", rest);
}

void TracedPreferences::SetInt(std::string_view key, int value) {
  Traced(key, value, [&] { store_->SetInt(key, value); });
}

void TracedPreferences::SetFloat(std::string_view key, float value) {
  Traced(key, value, [&] { store_->SetFloat(key, value); });
}

void TracedPreferences::SetString(std::string_view key, std::string_view value) {
  Traced(key, std::string(value), [&] { store_->SetString(key, value); });
}

void TracedPreferences::DeleteKey(std::string_view key) {
  const bool keeping = store_->KeepsWrites();
  if (keeping) Line("deleting", Escape(key));
  store_->DeleteKey(key);
  if (keeping) Done("deleted", Escape(key));
}

void TracedPreferences::DeleteAll() {
  const bool keeping = store_->KeepsWrites();
  if (keeping) Line("deleting-all", "");
  store_->DeleteAll();
  if (keeping) Done("deleted-all", "");
}

}  // namespace tw::app

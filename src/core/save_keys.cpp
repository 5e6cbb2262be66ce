/*
 * Joins the parts of each save key in a fixed order, as plain decimals and text with no
 * separators. Stored data is found again only by the identical string, so changing an order here
 * would orphan existing saves.
 */
#include "core/save_keys.h"

namespace tw::core::keys {
namespace {

void Append(std::string& out, int n) { out += std::to_string(n); }

}  // namespace

std::string Global(std::string_view text) { return std::string(text); }

std::string Slot(int s, std::string_view text) {
  std::string k;
  Append(k, s);
  k += text;
  return k;
}

// Example: slot 1, "Fossil" and 4 give "1Fossil4".
std::string SlotIndexed(int s, std::string_view text, int n) {
  std::string k = Slot(s, text);
  Append(k, n);
  return k;
}

std::string Quest(int s, std::string_view giver, std::string_view text) {
  std::string k;
  Append(k, s);
  k += giver;
  k += text;
  return k;
}

std::string QuestIndexed(int s, std::string_view giver, int n, std::string_view text) {
  std::string k;
  Append(k, s);
  k += giver;
  Append(k, n);
  k += text;
  return k;
}

std::string SlotKind(int s, int a, std::string_view text) {
  std::string k;
  Append(k, s);
  Append(k, a);
  k += text;
  return k;
}

std::string SlotKindIndexed(int s, int a, std::string_view text, int n) {
  std::string k = SlotKind(s, a, text);
  Append(k, n);
  return k;
}

// Same shape as an animal key, but r is a roster position where AnimalKey takes a pack index.
std::string Roster(int s, int a, int r, std::string_view text) { return AnimalKey(s, a, r, text); }

std::string AnimalKey(int s, int a, int p, std::string_view text) {
  std::string k;
  AnimalKey(k, s, a, p, text);
  return k;
}

void AnimalKey(std::string& out, int s, int a, int p, std::string_view text) {
  // text must not view into out, whose contents go here before text is appended.
  out.clear();
  Append(out, s);
  Append(out, a);
  Append(out, p);
  out += text;
}

}  // namespace tw::core::keys
